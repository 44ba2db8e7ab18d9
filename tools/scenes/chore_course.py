#!/usr/bin/env python3
"""Writes content/scenes/ChoreCourse.scene.json: every household-task step of a level along one walkway.

The example to copy when building a level. The level controller and its panels sit at the scene root as
in the gameplay scene; the level's own content is the root "Levels/ChoreCourse", which the controller
switches on. Along +Z from the player's start, each step switches on the next one (its `NextParticle`,
`NectCheckPoint` or `NextObject`) and removes itself:

  StartDelay (timed)  ->  TrayPickUp (action button, pick-up animation, items swapped after 1 s)
  ->  Brushing (state "Brush", joystick hidden 2 s)  ->  Stool (state "Sitt", placed on the stool)
  ->  LaundryBasket (an item that stays)  ->  SinkCorner (marker only)
  ->  WashingMachine (close-door button, then the machine starts)  ->  Seat (the seated figure)
  ->  BusStop (two fades and the bus between them)  ->  MarketEntrance (fade, placed inside)
  ->  Cashier (a dialogue on the panel's button)  ->  Celebrate (animator mode: the level-success sequence)

Beside the walkway, not part of the chain: the kitchen door (opens as the player passes and closes
again 4 s later), a pond that fails the level while the player stands in it, and a ball that fails it if
it ever rolls into its goal. Eating is a button of the player's own controller ("Eating").
Run this after changing it; the JSON is committed.
"""
import sys

from scene_lib import ad_manager, box_collider, button, car_engine, comp, fade_image, image, obj, panel, rect, ref, write_scene, text_label

WALKWAY_X = 0.0


def volume(size=(4, 2, 2)):
    """A trigger box standing on the floor."""
    return box_collider(size, center=[0, size[1] / 2.0, 0], trigger=True)


def marker():
    return comp("ParticleSystem")


def step(name, id, z, components, active=False, size=(4, 2, 2)):
    """One step of the chain: a trigger volume with its particle marker, switched on by the step before."""
    return obj(name, id=id, active=active, pos=[WALKWAY_X, 0, z], components=[volume(size), marker()] + components)


def prop(name, id, pos, active=True, components=None, rot=None):
    return obj(name, id=id, active=active, pos=pos, rot=rot, components=components)


def course():
    steps = [
        # A timed activation: the first step lights one second after the level starts.
        obj("StartDelay", id="startdelay", components=[{"type": "OnObjectTime", "NextObject": ref("traypickup"), "Time": 1.0}]),
        step("TrayPickUp", "traypickup", 5, [{
            "type": "DirectionCheckpoint", "NextParticle": ref("brushing"), "PickBrush": ref("tray"),
            "BrushInHand": ref("trayinhand"), "OffItems": [ref("traymat")], "GM": ref("gm"),
            "PlayAnimation": "TrayPick", "ActionButton": ref("actionbutton"), "b_Pick": True}]),
        step("Brushing", "brushing", 10, [{"type": "DirectionCheckpoint", "NextParticle": ref("stool"), "GM": ref("gm"),
                                            "BrushAnim": "Brush"}]),
        step("Stool", "stool", 15, [{
            "type": "DirectionCheckpoint", "NextParticle": ref("laundrybasket"), "PickBrush": ref("cushion"),
            "BrushInHand": ref("cushiononstool"), "PositionSet": ref("stoolspot"), "GM": ref("gm"), "SitStool": "Sit"}]),
        # An item that stays: lights the next step and turns the player to its spot, and is never removed.
        step("LaundryBasket", "laundrybasket", 20, [{
            "type": "DirectionCheckpoint", "NextParticle": ref("sinkcorner"), "PickBrush": ref("basket"),
            "PositionSet": ref("basketspot"), "GM": ref("gm")}]),
        step("SinkCorner", "sinkcorner", 25, [{"type": "DirectionCheckpoint", "NextParticle": ref("washingmachine"),
                                              "GM": ref("gm")}]),
        step("WashingMachine", "washingmachine", 30, [
            {"type": "BoxCollider", "size": [1, 1, 1], "center": [2.5, 0.5, 0]},
            {"type": "CloseMachineDoor", "CloseDoor": ref("closedoorbutton"), "WashingMachine": ref("machine"),
             "NextParticle": ref("seat"), "MachineSound": "WashingMachine"}]),
        step("Seat", "seat", 40, [{"type": "PlayerSitSuccess", "SitPlayer": ref("seatedfigure"), "NextParticle": ref("busstop"),
                                   "OffGlass": ref("glass"), "OffObjects": [ref("plate"), ref("cup")]}]),
        step("BusStop", "busstop", 45, [{"type": "BusTrigger", "NextParticle": ref("marketentrance"), "FadeImage": ref("fadeimage"),
                                         "ObjecOff": [ref("kids"), ref("schoolbags"), ref("lunchboxes"), ref("schoolbus")]}]),
        step("MarketEntrance", "marketentrance", 50, [{
            "type": "EnterMarket", "GameManage": ref("gm"), "NextParticle": ref("cashier"), "Market": ref("markethall"),
            "EnvObject": [ref("streetstalls"), ref("marketshelves"), ref("markettill")], "PlayerPos": ref("marketinside")}]),
        step("Cashier", "cashier", 64, [{
            "type": "PickCheckPoint", "GameManage": ref("gm"),
            "dialogue": [{"DialogueStatment": "Cashier: Good morning! Is that everything for today?"},
                         {"DialogueStatment": "Mum: Yes, milk, bread and apples for the kids."},
                         {"DialogueStatment": "Cashier: Have a nice day!"}],
            "NectCheckPoint": ref("celebrate"), "DialoguePanel": ref("dialoguepanel"), "DialogueText": ref("dialoguetext"),
            "AnimationPlay": "Talk", "positionset": True}]),
        # Animator mode: the party popper's animator starts and the level-success sequence runs 1 s later.
        step("Celebrate", "celebrate", 69, [{"type": "DirectionCheckpoint", "PickBrush": ref("partypopper"),
                                             "PositionSet": ref("celebratespot"), "GM": ref("gm"), "b_Animator": True}]),
    ]
    props = [
        prop("TrayMat", "traymat", [1.5, 0.8, 5.5]),
        prop("Tray", "tray", [1.5, 0.9, 5.5]),
        prop("TrayInHand", "trayinhand", [0.3, 1.1, 5.5], active=False),
        prop("StoolSpot", "stoolspot", [0, 0.02, 15.5]),
        prop("Cushion", "cushion", [1.2, 0.6, 15]),
        prop("CushionOnStool", "cushiononstool", [0, 0.6, 15.5], active=False),
        prop("BasketSpot", "basketspot", [0, 0, 20]),
        prop("Basket", "basket", [1.5, 0.3, 20]),
        prop("Machine", "machine", [2.5, 0, 30], components=[
            {"type": "StateAnimator", "enabled": False, "states": ["Idle", "Washing"], "defaultState": "Washing"},
            {"type": "AudioSource", "enabled": False}]),
        prop("SeatedFigure", "seatedfigure", [1.5, 0, 40], active=False),
        prop("Glass", "glass", [1.5, 0.8, 40.5]),
        prop("Plate", "plate", [1.5, 0.8, 39.5]),
        prop("Cup", "cup", [1.8, 0.8, 39.5]),
        prop("Kids", "kids", [2, 0, 45]),
        prop("SchoolBags", "schoolbags", [2.5, 0, 45]),
        prop("LunchBoxes", "lunchboxes", [2.5, 0.5, 45]),
        prop("SchoolBus", "schoolbus", [5, 0, 45], active=False),
        prop("StreetStalls", "streetstalls", [3, 0, 50]),
        prop("MarketHall", "markethall", [0, 0, 62], active=False),
        prop("MarketShelves", "marketshelves", [2, 0, 62], active=False),
        prop("MarketTill", "markettill", [2, 0, 64], active=False),
        prop("MarketInside", "marketinside", [0, 0.02, 58]),
        prop("PartyPopper", "partypopper", [1, 1, 69], components=[
            {"type": "StateAnimator", "enabled": False, "states": ["Pop"], "defaultState": "Pop"}]),
        prop("CelebrateSpot", "celebratespot", [0, 0, 69]),
    ]
    beside = [
        # A door across the walkway: its trigger (a child) opens it; 4 s later both bools are cleared.
        obj("KitchenDoor", id="kitchendoor", pos=[WALKWAY_X, 0, 35], components=[
            {"type": "StateAnimator", "states": ["Closed", "Opening", "Closing"], "defaultState": "Closed"}],
            children=[obj("DoorTrigger", id="doortrigger", components=[volume((4, 2, 1)), {"type": "OnOffEnv", "OpenDoor": True}])]),
        # Hazards off the walkway: the pond fails the level while the player stands in it; the ball fails it
        # when it rolls into its goal (tagged "CheckPoint").
        obj("Pond", id="pond", pos=[8, 0, 20], components=[volume((4, 1, 6)), {"type": "WaterCollide", "GameManager": ref("gm")}]),
        obj("BallGoal", id="ballgoal", tag="CheckPoint", pos=[-8, 0, 30], components=[volume((3, 2, 3))]),
        obj("Ball", id="ball", pos=[-8, 0.5, 22], components=[
            {"type": "RigidBody", "mass": 1.0}, {"type": "SphereCollider", "radius": 0.5},
            {"type": "EnemyFirst", "GameManger12": ref("gm")}]),
    ]
    return obj("Levels", children=[obj("ChoreCourse", id="course", active=False, children=steps + props + beside)])


def player():
    return obj("Players", children=[obj("Mom", id="mom", tag="Player", pos=[0, 0.02, 0], components=[
        {"type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0], "stepOffset": 0.35, "slopeLimit": 45},
        {"type": "PlayerMove"},
        {"type": "PlayerInputControllerC", "mainModel": ref("mommodel")},
        {"type": "StateAnimator", "states": ["Brush", "Sitt", "TrayPick", "Talk"]},
        {"type": "PlayerAnimationC", "mainModel": ref("mommodel"), "idle": "idle", "walk": "walk", "run": "run",
         "jump": "Eating", "die": "die"},
        # Eating on the "Eating" button: the eating clip plays over the walk.
        {"type": "PlayerController", "GameManage": ref("gm")},
    ], children=[
        # Child 0 is the success camera.
        obj("SuccessCamera", id="momsuccesscam", active=False, pos=[0, 1.6, 3.0], rot=[10, 180, 0],
            components=[{"type": "Camera", "depth": 2}]),
        obj("Model", id="mommodel", components=[
            {"type": "StateAnimator"},
            {"type": "ClipAnimation", "clips": ["idle", "walk", "run", "Eating", "die"], "clip": "idle"}]),
    ])])


def canvas():
    info_box = panel("InfoBox", "infobox", "TaskPanel", [
        obj("InfoText", id="infotext", components=[rect((0.5, 0.6), (800, 200)), text_label("Task", "heading")]),
        button("OKButton", "infook", "GameManager.InfoOK", (0.5, 0.2), label="OK"),
    ])
    success_box = panel("SuccessBox", "successbox", "SuccessPanel", [
        obj("Title", components=[rect((0.5, 0.85), (800, 80)), text_label("Level Complete!", "title")]),
        button("NextButton", "successnext", "GameManager.SuccessNext", (0.75, 0.15), label="Next"),
        button("ReplayButton", "successreplay", "GameManager.SuccessRestart", (0.5, 0.15), label="Replay"),
        button("HomeButton", "successhome", "GameManager.Home", (0.25, 0.15), label="Home"),
    ])
    success_final = panel("SuccessBoxFinal", "successfinal", "FinalSuccessPanel", [
        button("HomeButton", "finalhome", "GameManager.Home", (0.35, 0.2), label="Home"),
    ])
    failed_box = panel("FailedBox", "failedbox", "FailedPanel", [
        button("RestartButton", "failrestart", "GameManager.Restart", (0.5, 0.2), label="Retry"),
        button("SkipButton", "failskip", "GameManager.SkipWindow", (0.8, 0.2), label="Skip"),
    ])
    skip_box = panel("SkipBox", "skipbox", "SkipPanel", [
        button("YesButton", "skipyes", "GameManager.SkipYes", (0.3, 0.2), label="Yes"),
        button("NoButton", "skipno", "GameManager.SkipNO", (0.7, 0.2), label="No"),
    ])
    pause_box = panel("PauseBox", "pausebox", "PausePanel", [
        button("ResumeButton", "resume", "GameManager.Resume", (0.5, 0.5), label="Resume"),
        button("HomeButton", "pausehome", "GameManager.Home", (0.5, 0.1), label="Home"),
    ])
    rate_box = panel("RateBox", "ratebox", "RatePanel", [
        button("RateButton", "rateus", "GameManager.RateUs", (0.3, 0.2), label="Rate"),
        button("LaterButton", "norate", "GameManager.NoRate", (0.7, 0.2), label="Later"),
    ])
    drive_help = panel("DriveControlsPopup", "drivehelp", "DriveHelpPanel", [])
    controls_buttons = [button("ControlsButton%d" % i, "controlsbtn%d" % i, "GameManager.HideDriveControls",
                               (0.3 + 0.2 * i, 0.1), label="OK") for i in range(3)]
    for b in controls_buttons:
        b["active"] = False
    # The dialogue panel: its button steps the dialogue checkpoint the player entered last.
    dialogue_panel = panel("DialoguePanel", "dialoguepanel", "DialoguePanel", [
        obj("DialogueText", id="dialoguetext", components=[rect((0.5, 0.6), (800, 160)), text_label("")]),
        button("NextButton", "dialoguenext", "GameManager.DialogueCheck", (0.8, 0.15), label="Next"),
    ], size=(900, 300))
    # Buttons the steps show while the player stands in them; the action button's listeners are added by
    # the checkpoints at run time, the close-door button is bound here.
    action_button = obj("ActionButton", id="actionbutton", active=False, components=[
        rect((0.85, 0.3), (160, 160)), image("ActionButton"), {"type": "Button"}])
    close_door = button("CloseDoorButton", "closedoorbutton", "CloseMachineDoor.DoorClose", (0.85, 0.3),
                        size=(160, 160), label="Close", target="washingmachine")
    close_door["active"] = False
    buttons_canvas = obj("ButonsCanvas", id="buttonscanvas", components=[{"type": "Canvas", "sortOrder": 1}], children=[
        button("PauseButton", "pause", "GameManager.Pause", (0.95, 0.92), size=(80, 80), label="",
               icon="IconPause"),
        obj("EatingButton", id="eatingbutton", components=[rect((0.7, 0.15), (120, 120)), image("Eat"),
                                                           {"type": "TouchButton", "buttonName": "Eating"}]),
    ])
    touch = [
        obj("Joystick", id="joystick", components=[rect((0.12, 0.2), (220, 220)), image("Joystick"), {"type": "TouchJoystick"}]),
        obj("TrackPad", id="trackpad", components=[rect((0.7, 0.5), (500, 500)), image("TrackPad")]),
        obj("SprintButton", id="sprint", components=[rect((0.9, 0.15), (120, 120)), image("SprintButton")]),
    ]
    drive_canvas = obj("DriveCanvas", id="drivecanvas", components=[
        {"type": "Canvas", "enabled": False, "sortOrder": 1},
        {"type": "DriveControls", "throttleAxis": "CarThrottle", "steerAxis": "CarSteer", "brakeButton": "CarBrake"}])
    return obj("Canvas", id="canvas", components=[{"type": "Canvas"}], children=[
        obj("ScoreText", id="scoretext", components=[rect((0.1, 0.95), (200, 60)), text_label("Score")]),
        obj("HealthPanel", id="healthpanel", active=False, components=[rect((0.5, 0.95), (200, 40)), image("Health")]),
        obj("HealthText", id="healthtext", active=False, components=[rect((0.5, 0.95), (200, 40)), text_label("5")]),
        obj("MiniMap", id="minimap", components=[rect((0.9, 0.85), (200, 200)), image("MiniMap"),
                                                 {"type": "MinimapController", "target": ref("mom")}]),
        obj("ParkingFill", id="parkingfill", active=False, components=[rect((0.5, 0.1), (300, 30)), image("Bar")]),
        fade_image(),
        obj("BannerImage", id="bannerimage", active=False, components=[rect((0.5, 0.3), (600, 120)), image("Promo0")]),
        obj("LevelUpButton", id="levelup", active=False, components=[rect((0.5, 0.5), (10, 10)), image("Button"), {"type": "Button"}]),
        buttons_canvas, *touch, drive_canvas, action_button, close_door, dialogue_panel, info_box, success_box,
        success_final, failed_box, skip_box, pause_box, rate_box, drive_help, *controls_buttons,
    ])


def controller():
    gm = {
        "type": "GameManager",
        "Levels": [ref("course")],
        "PlayerSpawnPosition": [ref("spawn")],
        "EnvObjects": [ref("env%d" % i) for i in range(3)],
        "Joystick": ref("joystick"), "TrackPad": ref("trackpad"), "SprintButton": ref("sprint"),
        "CarPlayer": ref("car"),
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
    return obj("GameController", id="gm", components=[
        {"type": "PlayerActive", "Player": [ref("mom")]},
        gm,
        {"type": "CLProgress"},
        {"type": "TriggerScript"},
        {"type": "AudioSource"},
    ])


def main():
    write_scene("ChoreCourse", [
        ad_manager(),
        controller(),
        course(),
        obj("SpawnPoints", children=[obj("Spawn", id="spawn", pos=[0, 0.02, 0])]),
        # The level controller stages the level's props among these (the first level shows the third).
        obj("EnvObjects", children=[obj("EnvObject%d" % i, id="env%d" % i, active=(i != 2), pos=[-4, 0, 2 + i])
                                    for i in range(3)]),
        obj("Floor", pos=[0, -0.5, 35], components=[{"type": "BoxCollider", "size": [30, 1, 90]},
                                                    {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"}]),
        player(),
        obj("Car", id="car", tag="Car", pos=[-5, 0.5, 10], components=[
            {"type": "RigidBody", "mass": 1200, "drag": 0.05, "constraints": "FreezeAll"},
            {"type": "BoxCollider", "size": [1.8, 0.8, 4.0]},
            {"type": "CarController", "controls": ref("drivecanvas"), "enabled": False}, car_engine()]),
        obj("Cameras", children=[
            obj("MoveCamera", id="movecam", pos=[0, 2.5, -4.0], rot=[15, 0, 0], components=[
                {"type": "Camera", "depth": 1}, {"type": "RPGCamera", "target": ref("mom")}]),
            obj("DriveCamera", id="drivecam", active=False, pos=[-5, 3, 4], rot=[15, 0, 0],
                components=[{"type": "Camera", "depth": 1}]),
        ]),
        canvas(),
    ], "chore_course.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
