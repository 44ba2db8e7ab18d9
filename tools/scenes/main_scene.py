#!/usr/bin/env python3
"""Writes content/scenes/MainScene.scene.json: the gameplay scene.

The twenty levels share one scene; each level's objects sit under its root "Levels/LevelNN", and the
controller switches on the one being played. Run this after changing it; the JSON is committed.
"""
import sys

from scene_lib import ad_manager, button, image, obj, panel, rect, ref, write_scene


# Where each level's player starts (x, y, z, yaw). Levels are laid out in their own areas 40 m apart.
def spawn_for(level):
    return [level * 40.0, 0.0, 0.0], [0.0, (level * 45) % 360, 0.0]


def car_position(i):
    return [i * 40.0 + 8.0, 0.0, 6.0], [0.0, 90.0 * (i % 4), 0.0]


def main():
    levels = [obj("Level%02d" % i, id="level%02d" % i, active=False,
                  pos=[i * 40.0, 0.0, 0.0]) for i in range(20)]
    spawns = []
    for i in range(20):
        p, r = spawn_for(i)
        spawns.append(obj("Spawn%02d" % i, id="spawn%02d" % i, pos=p, rot=r))
    car_positions = []
    for i in range(6):
        p, r = car_position(i)
        car_positions.append(obj("CarPosition%d" % i, id="carpos%d" % i, pos=p, rot=r))
    bags = [obj("HandBag%d" % i, id="bag%d" % i, active=False, pos=[2.0 + i, 0.3, 3.0],
                components=[{"type": "BoxCollider", "size": [0.4, 0.5, 0.3], "isTrigger": True}]) for i in range(4)]
    env = [obj("EnvObject%d" % i, id="env%d" % i, active=(i != 2), pos=[0.0, 0.0, 10.0 + i]) for i in range(3)]

    def character(name, id):
        return obj(name, id=id, tag="Player", pos=[0, 0, 0], components=[
            {"type": "CapsuleCollider", "radius": 0.35, "height": 1.7, "center": [0, 0.85, 0]},
        ], children=[
            obj("SuccessCamera", id=id + "_successcam", active=False, pos=[0, 1.6, 3.0], rot=[10, 180, 0],
                components=[{"type": "Camera", "depth": 2}]),
        ])

    players = obj("Players", children=[character("Mom", "mom"), character("Dad", "dad")])

    car = obj("Car", id="car", tag="Car", active=False, pos=[8.0, 0.0, 6.0], components=[
        {"type": "RigidBody", "mass": 1200.0, "drag": 0.05},
        {"type": "BoxCollider", "size": [1.8, 1.4, 4.2], "center": [0, 0.7, 0]},
    ])

    cameras = obj("Cameras", children=[
        obj("MoveCamera", id="movecam", pos=[0, 2.5, -4.0], rot=[15, 0, 0], components=[{"type": "Camera", "depth": 1}]),
        obj("DriveCamera", id="drivecam", active=False, pos=[8.0, 3.0, 0.0], rot=[15, 0, 0],
            components=[{"type": "Camera", "depth": 1}]),
    ])

    info_box = panel("InfoBox", "infobox", "TaskPanel", [
        obj("InfoText", id="infotext", components=[rect((0.5, 0.6), (800, 200)),
                                                   {"type": "TextLabel", "text": "Task", "fontSize": 32}]),
        button("OKButton", "infook", "GameManager.InfoOK", (0.5, 0.2), label="OK"),
    ])
    success_box = panel("SuccessBox", "successbox", "SuccessPanel", [
        obj("Title", components=[rect((0.5, 0.85), (800, 80)), {"type": "TextLabel", "text": "Level Complete!"}]),
        button("NextButton", "successnext", "GameManager.SuccessNext", (0.75, 0.15), label="Next"),
        button("ReplayButton", "successreplay", "GameManager.SuccessRestart", (0.5, 0.15), label="Replay"),
        button("HomeButton", "successhome", "GameManager.Home", (0.25, 0.15), label="Home"),
        button("Promo1Button", "promo1", "GameManager.Promo1", (0.2, 0.45), size=(140, 140), label="More"),
        button("Promo2Button", "promo2", "GameManager.Promo2", (0.5, 0.45), size=(140, 140), label="More"),
        button("Promo3Button", "promo3", "GameManager.Promo3", (0.8, 0.45), size=(140, 140), label="More"),
    ])
    success_final = panel("SuccessBoxFinal", "successfinal", "FinalSuccessPanel", [
        obj("Title", components=[rect((0.5, 0.8), (800, 80)), {"type": "TextLabel", "text": "Your day is done!"}]),
        button("HomeButton", "finalhome", "GameManager.Home", (0.35, 0.2), label="Home"),
        button("ReplayButton", "finalreplay", "GameManager.SuccessRestart", (0.65, 0.2), label="Replay"),
    ])
    failed_box = panel("FailedBox", "failedbox", "FailedPanel", [
        obj("Title", components=[rect((0.5, 0.8), (800, 80)), {"type": "TextLabel", "text": "Level Failed"}]),
        button("RestartButton", "failrestart", "GameManager.Restart", (0.5, 0.2), label="Retry"),
        button("HomeButton", "failhome", "GameManager.Home", (0.2, 0.2), label="Home"),
        button("SkipButton", "failskip", "GameManager.SkipWindow", (0.8, 0.2), label="Skip"),
    ])
    skip_box = panel("SkipBox", "skipbox", "SkipPanel", [
        obj("Question", components=[rect((0.5, 0.7), (800, 120)), {"type": "TextLabel", "text": "Skip this level?"}]),
        button("YesButton", "skipyes", "GameManager.SkipYes", (0.3, 0.2), label="Yes"),
        button("NoButton", "skipno", "GameManager.SkipNO", (0.7, 0.2), label="No"),
    ])
    pause_box = panel("PauseBox", "pausebox", "PausePanel", [
        obj("Title", components=[rect((0.5, 0.8), (800, 80)), {"type": "TextLabel", "text": "Paused"}]),
        button("ResumeButton", "resume", "GameManager.Resume", (0.5, 0.5), label="Resume"),
        button("RestartButton", "pauserestart", "GameManager.Restart", (0.5, 0.3), label="Restart"),
        button("HomeButton", "pausehome", "GameManager.Home", (0.5, 0.1), label="Home"),
    ])
    rate_box = panel("RateBox", "ratebox", "RatePanel", [
        obj("Question", components=[rect((0.5, 0.7), (800, 120)), {"type": "TextLabel", "text": "Enjoying the game? Rate us!"}]),
        button("RateButton", "rateus", "GameManager.RateUs", (0.3, 0.2), label="Rate"),
        button("LaterButton", "norate", "GameManager.NoRate", (0.7, 0.2), label="Later"),
    ])
    drive_help = panel("DriveControlsPopup", "drivehelp", "DriveHelpPanel", [
        obj("Text", components=[rect((0.5, 0.6), (800, 200)),
                                {"type": "TextLabel", "text": "Steer with the arrows, press the pedals to drive and brake."}]),
    ])
    controls_buttons = [button("ControlsButton%d" % i, "controlsbtn%d" % i, "GameManager.HideDriveControls",
                               (0.3 + 0.2 * i, 0.1), label=["Got it", "Close", "Play"][i]) for i in range(3)]
    for b in controls_buttons:
        b["active"] = False

    buttons_canvas = obj("ButonsCanvas", id="buttonscanvas", components=[{"type": "Canvas", "sortOrder": 1}], children=[
        button("PauseButton", "pause", "GameManager.Pause", (0.95, 0.92), size=(80, 80), label="II"),
        button("HornButton", "horn", "GameManager.HornPlay", (0.85, 0.3), size=(100, 100), label="Horn"),
        button("DriveHelpButton", "drivehelpbtn", "GameManager.ShowDriveControls", (0.05, 0.92), size=(80, 80), label="?"),
    ])
    touch = [
        obj("Joystick", id="joystick", components=[rect((0.12, 0.2), (220, 220)), image("Joystick")]),
        obj("TrackPad", id="trackpad", components=[rect((0.7, 0.5), (500, 500)), image("TrackPad")]),
        obj("SprintButton", id="sprint", components=[rect((0.9, 0.15), (120, 120)), image("SprintButton")]),
    ]
    drive_canvas = obj("DriveCanvas", id="drivecanvas", components=[{"type": "Canvas", "enabled": False, "sortOrder": 1}])
    canvas = obj("Canvas", id="canvas", components=[{"type": "Canvas"}], children=[
        obj("ScoreText", id="scoretext", components=[rect((0.1, 0.95), (200, 60)), {"type": "TextLabel", "text": "Score"}]),
        obj("HealthPanel", id="healthpanel", active=False, components=[rect((0.5, 0.95), (200, 40)), image("Health")]),
        obj("HealthText", id="healthtext", active=False, components=[rect((0.5, 0.95), (200, 40)), {"type": "TextLabel", "text": "5"}]),
        obj("MiniMap", id="minimap", components=[rect((0.9, 0.85), (200, 200)), image("MiniMap")]),
        obj("ParkingFill", id="parkingfill", active=False, components=[rect((0.5, 0.1), (300, 30)),
                                                                      {"type": "ImageWidget", "sprite": "Bar", "fillAmount": 0.0}]),
        obj("FadeImage", id="fadeimage", active=False, components=[rect((0.5, 0.5), (1280, 720)), image("Black")]),
        obj("BannerImage", id="bannerimage", active=False, components=[
            rect((0.5, 0.3), (600, 120)), image("Promo0"),
            # The promotion of the success panel: the next picture each time a panel opens, and a press
            # opens the store page of the title it shows.
            {"type": "SuccessBanner", "BannerImage": ref("bannerimage"),
             "BannerSprites": ["Promo0", "Promo1", "Promo2"],
             "Bannerurl": ["com.familyday.kitchen", "com.familyday.school", "com.familyday.garden"]},
            {"type": "Button", "onClick": [{"target": ref("bannerimage"), "call": "SuccessBanner.BannerLink"}]},
        ]),
        obj("LevelUpButton", id="levelup", active=False, components=[rect((0.5, 0.5), (10, 10)), {"type": "Button"}]),
        buttons_canvas, *touch, drive_canvas, info_box, success_box, success_final, failed_box, skip_box,
        pause_box, rate_box, drive_help, *controls_buttons,
    ])

    gm = {
        "type": "GameManager",
        "Levels": [ref("level%02d" % i) for i in range(20)],
        "PlayerSpawnPosition": [ref("spawn%02d" % i) for i in range(20)],
        "ParkingObj": [ref("parkingobj0")],
        "Parking": [ref("parking0"), ref("parking1")],
        "EnvObjects": [ref("env%d" % i) for i in range(3)],
        "Joystick": ref("joystick"), "TrackPad": ref("trackpad"), "SprintButton": ref("sprint"),
        "CarPlayer": ref("car"),
        "CarPosition": [ref("carpos%d" % i) for i in range(6)],
        "HandBags": [ref("bag%d" % i) for i in range(4)],
        "DriveCamera": ref("drivecam"), "MoveCamera": ref("movecam"),
        "ParkingFill": ref("parkingfill"), "SuccessBoxFinal": ref("successfinal"), "SuccessBox": ref("successbox"),
        "FailedBox": ref("failedbox"), "PauseBox": ref("pausebox"), "SkipBox": ref("skipbox"), "RateBox": ref("ratebox"),
        "InfoBox": ref("infobox"), "DriveControlsPopup": ref("drivehelp"), "MiniMap": ref("minimap"),
        "FadeImage": ref("fadeimage"), "BannerIage": ref("bannerimage"), "InfoText": ref("infotext"),
        "HealthText": ref("healthtext"), "ScoreText": ref("scoretext"), "DriveCanvas": ref("drivecanvas"),
        "levelup": ref("levelup"), "ControlsButto": [ref("controlsbtn%d" % i) for i in range(3)],
        "HealthPanel": ref("healthpanel"), "ButonsCanvas": ref("buttonscanvas"),
        "HornSound": "Horn", "ButtonSound": "Click", "DoorBell": "DoorBell",
    }
    controller = obj("GameController", id="gm", components=[
        {"type": "PlayerActive", "Player": [ref("mom"), ref("dad")]},
        gm,
        {"type": "CLProgress"},
        {"type": "CLProgress1"},
        {"type": "TriggerScript"},
        {"type": "AudioSource"},
    ])
    parking = obj("Parking", children=[
        obj("ParkingObject0", id="parkingobj0", active=False),
        obj("ParkingSlot0", id="parking0"),
        obj("ParkingSlot1", id="parking1", active=False),
    ])
    write_scene("MainScene", [
            # The ad manager, so a run that starts here has one too; when the first scene holds one
            # already, this copy removes itself.
            ad_manager(),
            controller,
            obj("Levels", children=levels),
            obj("SpawnPoints", children=spawns),
            obj("CarPositions", children=car_positions),
            car,
            obj("HandBags", children=bags),
            obj("EnvObjects", children=env),
            parking,
            players,
            cameras,
            canvas,
        ], "main_scene.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
