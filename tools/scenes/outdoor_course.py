#!/usr/bin/env python3
"""Writes content/scenes/OutdoorCourse.scene.json: a street and a park for the outdoor activities.

Every entry of the level controller's Levels is the course's one level root, so the course plays
whatever level the saved progress names (level 0 with an empty settings store). Areas, each away from the others so one activity's walks cross no other's volume:

- the street (x 0..12, z 0..70): the player starts at the origin; the car-enter checkpoint beside the
  car; the destination volume (VehiclePlayer) 26 m up the street, whose next marker is a second car-enter
  checkpoint by the kerb; that one lights the "Parti2" marker further up, where the level ends. A "Parti1"
  marker stands switched off at the side of the street.
- the passengers (x 30): a pick-up volume with two waiting passengers, the boarding volume it lights,
  and a drop-off volume.
- the football spot (x -30): the spot with its four particle children, the kicking position, two kids
  and the ball.
- the race start (x 30, z -10).
- the walkers (z -25 .. -60): one loops A, B, C around a solid wall standing between A and B; the
  other loops D, E, F and meets a "Wall" volume on its way from D to E.
Run this after changing it; the JSON is committed.
"""
import sys

from scene_lib import ad_manager, button, car_engine, fade_image, image, obj, panel, rect, ref, write_scene, text_label


def box(name, centre, size, id=None, tag=None, active=True, trigger=False, colour=(0.7, 0.7, 0.7, 1), extra=None,
        children=None):
    comps = [{"type": "BoxCollider", "size": size, "isTrigger": trigger},
             {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": list(colour)}]
    return obj(name, id=id, tag=tag, active=active, pos=centre, components=comps + (extra or []), children=children)


def volume(name, centre, size, id=None, tag=None, active=True, extra=None, children=None,
           colour=(0.9, 0.8, 0.2, 0.35)):
    """A trigger volume with its particle marker."""
    return box(name, centre, size, id=id, tag=tag, active=active, trigger=True, colour=colour,
               extra=[{"type": "ParticleSystem"}] + (extra or []), children=children)


def particle_children(prefix, centre):
    x, y, z = centre
    return [obj("%sParticle%d" % (prefix, i), pos=[x + dx, y, z + dz], components=[{"type": "ParticleSystem"}])
            for i, (dx, dz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]


def figure(name, id, pos, active=True, rot=None, states=None, colour=(0.3, 0.5, 0.9, 1)):
    comps = [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": list(colour)}]
    if states:
        comps.append({"type": "StateAnimator", "states": states, "defaultState": states[0]})
    return obj(name, id=id, active=active, pos=pos, rot=rot, scale=[0.5, 1.6, 0.5], components=comps)


def marker(name, id, pos, rot=None):
    return obj(name, id=id, pos=pos, rot=rot)


def car_enter_checkpoint(name, id, centre, button_id, next_id, active=True):
    return volume(name, centre, [2, 2, 2], id=id, active=active, extra=[
        {"type": "DirectionCheckpoint", "NextParticle": ref(next_id), "GM": ref("gm"), "b_CarEnter": ref(button_id)}])


def street():
    return [
        car_enter_checkpoint("CarEnterCheckpoint", "carenter1", [0, 1, 4], "carenterbtn1", "destination"),
        # Where the car gets out the first time; the level goes on at the kerb's checkpoint.
        volume("Destination", [5, 1.5, 28], [6, 3, 5], id="destination", active=False, extra=[
            {"type": "VehiclePlayer", "GM": ref("gm"), "NextParticle": ref("carenter2"),
             "PlayerDropPos": ref("dropoff"), "OnChild": [ref("destsign")]}]),
        marker("DropOff", "dropoff", [9, 0.02, 28]),
        figure("DestinationSign", "destsign", [11, 0, 24], active=False, colour=(0.9, 0.2, 0.2, 1)),
        car_enter_checkpoint("KerbCheckpoint", "carenter2", [9, 1, 31], "carenterbtn2", "parti2", active=False),
        volume("Parti2Marker", [5, 1.5, 56], [6, 3, 4], id="parti2", tag="Parti2", active=False),
        volume("Parti1Marker", [-6, 1.5, 40], [4, 3, 4], id="parti1", tag="Parti1", active=False),
        marker("DropPosition0", "drop0", [-9, 0.02, 40]),
        marker("DropPosition1", "drop1", [9, 0.02, 56]),
    ]


def passengers():
    idle = [figure("IdlePassanger%d" % i, "idlepass%d" % i, [33 + i, 0, 20]) for i in range(2)]
    walk = [figure("WalkPassanger%d" % i, "walkpass%d" % i, [33 + i, 0, 22], active=False,
                   colour=(0.3, 0.9, 0.5, 1)) for i in range(2)]
    dropped = [figure("DroppedPassanger%d" % i, "droppass%d" % i, [33 + i, 0, 38], active=False,
                      colour=(0.9, 0.6, 0.3, 1)) for i in range(2)]
    return idle + walk + dropped + [
        volume("PickUp", [30, 1, 20], [3, 2, 3], id="pickup", extra=[
            {"type": "PassengersPick", "NextParticle": ref("boarding"),
             "IdlePassangers": [ref("idlepass%d" % i) for i in range(2)],
             "WalkPassangers": [ref("walkpass%d" % i) for i in range(2)]}]),
        volume("Boarding", [30, 1, 27], [3, 2, 3], id="boarding", active=False, extra=[
            {"type": "PassangerWalk", "SitInPassanger": [ref("seated%d" % i) for i in range(2)]}]),
        volume("DropOffPassangers", [30, 1, 36], [3, 2, 3], id="passdrop", extra=[
            {"type": "DropPassanger", "DropPass": [ref("walkpass%d" % i) for i in range(2)],
             "SitPass": [ref("droppass%d" % i) for i in range(2)]}]),
    ]


def football():
    kid_states = ["Idle", "Kick"]
    return [
        volume("FootballSpot", [-30, 1, 0], [2, 2, 2], id="footballspot", extra=[
            {"type": "Foo2BallScrip2", "GM": ref("gm"), "ActionButton": ref("actionbtn"),
             "PlayerKickPosition": ref("kickpos"), "KickAnim": "Kick", "Ball": ref("ball"),
             "KidsPlayer": [ref("kid1"), ref("kid2")], "Camera": [ref("movecam"), ref("footballcam")]}],
            children=particle_children("Spot", [-30, 0.1, 0])),
        marker("KickPosition", "kickpos", [-30, 0.02, 2]),
        # The kids stand with their origin at the ball's height, so the ball rolls level towards them.
        figure("Kid1", "kid1", [-34, 0.25, 8], states=kid_states, colour=(0.9, 0.4, 0.7, 1)),
        figure("Kid2", "kid2", [-26, 0.25, 8], states=kid_states, colour=(0.4, 0.8, 0.9, 1)),
        # The ball rolls at 2 m/s: a kid 7 m away is reached well within the 6 s waits. Its volume is a
        # trigger and it has no gravity, so it goes where its mover takes it and does not bounce off
        # the player it comes back to.
        obj("Ball", id="ball", pos=[-30, 0.25, 3.2], components=[
            {"type": "RigidBody", "mass": 0.45, "isKinematic": True, "useGravity": False},
            {"type": "SphereCollider", "radius": 0.2, "isTrigger": True},
            {"type": "TranslaeObject", "enabled": False, "forward": True, "speed": 2.0},
        ], children=[obj("BallMesh", scale=[0.4, 0.4, 0.4], components=[
            {"type": "RotateCar", "enabled": False, "speed": 0.25},
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": [1, 1, 1, 1]}])]),
        obj("FootballCamera", id="footballcam", active=False, pos=[-30, 5, -6], rot=[25, 0, 0],
            components=[{"type": "Camera", "depth": 1}]),
    ]


def race():
    on = [figure("RunningKid%d" % i, "runkid%d" % i, [27 + 1.5 * i, 0, -4], active=False) for i in range(5)]
    off = [figure("WaitingKid%d" % i, "waitkid%d" % i, [27 + 1.5 * i, 0, -14]) for i in range(5)]
    return on + off + [
        volume("RaceStart", [30, 1, -10], [2, 2, 2], id="racestart", extra=[
            {"type": "RaceKids", "GM": ref("gm"), "PlayerKickPosition": ref("racepos"),
             "NextParticle": ref("finish"),
             "Onobject": [ref("runkid%d" % i) for i in range(5)],
             "OffObject": [ref("waitkid%d" % i) for i in range(5)]}],
            children=particle_children("Race", [30, 0.1, -10])),
        marker("RacePosition", "racepos", [30, 0.02, -8]),
        obj("Finish", id="finish", active=False, pos=[30, 0.1, 10], components=[{"type": "ParticleSystem"}]),
    ]


def walker(name, id, start, waypoints, stand_id):
    return obj(name, id=id, pos=start, components=[
        {"type": "NavAgent", "speed": 4.0, "acceleration": 20.0, "angularSpeed": 720.0},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "center": [0, 0.85, 0]},
        {"type": "Patrol", "points": [ref(w) for w in waypoints], "StandWomen": ref(stand_id)},
        {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": [0.7, 0.3, 0.8, 1]},
    ])


def walkers():
    return [
        marker("WaypointA", "wpa", [-10, 0, -25]),
        marker("WaypointB", "wpb", [10, 0, -25]),
        marker("WaypointC", "wpc", [0, 0, -38]),
        # Solid: the navmesh leaves it out, so the way from A to B goes around it.
        box("Obstacle", [0, 1, -25], [2, 2, 8], id="obstacle", colour=(0.6, 0.4, 0.3, 1)),
        walker("Walker1", "walker1", [-10, 0, -25], ["wpa", "wpb", "wpc"], "stand1"),
        figure("StandingWoman1", "stand1", [-12, 0, -27], active=False),
        marker("WaypointD", "wpd", [-10, 0, -50]),
        marker("WaypointE", "wpe", [10, 0, -50]),
        marker("WaypointF", "wpf", [0, 0, -60]),
        volume("WallVolume", [0, 1, -50], [1, 2, 6], id="wallvolume", tag="Wall", colour=(0.8, 0.2, 0.2, 0.3)),
        walker("Walker2", "walker2", [-10, 0, -50], ["wpd", "wpe", "wpf"], "stand2"),
        figure("StandingWoman2", "stand2", [0, 0, -52], active=False),
    ]


def player():
    return obj("Mom", id="mom", tag="Player", pos=[0, 0.02, 0], components=[
        {"type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0], "stepOffset": 0.35,
         "slopeLimit": 45},
        {"type": "PlayerMove"},
        {"type": "PlayerInputControllerC", "mainModel": ref("model")},
        {"type": "StateAnimator", "states": ["Idle", "Kick"], "defaultState": "Idle"},
        {"type": "PlayerAnimationC", "mainModel": ref("model"), "idle": "idle", "walk": "walk", "run": "run",
         "jump": "jump", "die": "die"},
    ], children=[
        # Child 0 is the success camera.
        obj("SuccessCamera", id="successcam", active=False, pos=[0, 1.6, 3.0], rot=[10, 180, 0],
            components=[{"type": "Camera", "depth": 2}]),
        obj("Model", id="model", components=[
            {"type": "StateAnimator"},
            {"type": "ClipAnimation", "clips": ["idle", "walk", "run", "jump", "die"], "clip": "idle"},
        ]),
    ])


def car():
    seated = [obj("SeatedPassanger%d" % i, id="seated%d" % i, active=False, pos=[-0.4 + 0.8 * i, 0.4, 0.0])
              for i in range(2)]
    # Standing still until the car entry: frozen, its controller off.
    return obj("Car", id="car", tag="Car", pos=[4, 0.6, 5], components=[
        {"type": "RigidBody", "mass": 1200, "drag": 0.05, "constraints": "FreezeAll"},
        {"type": "BoxCollider", "size": [1.8, 0.8, 4.0]},
        {"type": "CarController", "enabled": False, "controls": ref("drivecanvas")},
        car_engine(),
        {"type": "Carrigger", "GM": ref("gm")},
        {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": [0.85, 0.1, 0.1, 1]},
    ], children=seated)


def canvas():
    info_box = panel("InfoBox", "infobox", "TaskPanel", [
        obj("InfoText", id="infotext", components=[rect((0.5, 0.6), (800, 200)),
                                                   text_label("Task", "heading")]),
        button("OKButton", "infook", "GameManager.InfoOK", (0.5, 0.2), label="OK"),
    ])
    success_box = panel("SuccessBox", "successbox", "SuccessPanel", [
        obj("Title", components=[rect((0.5, 0.85), (800, 80)), text_label("Level Complete!", "title")]),
        button("HomeButton", "successhome", "GameManager.Home", (0.25, 0.15), label="Home"),
    ])
    success_final = panel("SuccessBoxFinal", "successfinal", "FinalSuccessPanel", [
        button("HomeButton", "finalhome", "GameManager.Home", (0.35, 0.2), label="Home"),
    ])
    failed_box = panel("FailedBox", "failedbox", "FailedPanel", [
        button("HomeButton", "failhome", "GameManager.Home", (0.2, 0.2), label="Home"),
    ])
    skip_box = panel("SkipBox", "skipbox", "SkipPanel", [])
    pause_box = panel("PauseBox", "pausebox", "PausePanel", [
        button("ResumeButton", "resume", "GameManager.Resume", (0.5, 0.5), label="Resume"),
    ])
    rate_box = panel("RateBox", "ratebox", "RatePanel", [])
    drive_help = panel("DriveControlsPopup", "drivehelp", "DriveHelpPanel", [])
    controls_buttons = [button("ControlsButton%d" % i, "controlsbtn%d" % i, "GameManager.HideDriveControls",
                               (0.3 + 0.2 * i, 0.1), label="Close") for i in range(3)]
    for b in controls_buttons:
        b["active"] = False
    buttons_canvas = obj("ButonsCanvas", id="buttonscanvas", components=[{"type": "Canvas", "sortOrder": 1}],
                         children=[button("PauseButton", "pause", "GameManager.Pause", (0.95, 0.92), size=(80, 80),
                                          label="", icon="IconPause")])
    touch = [
        obj("Joystick", id="joystick", components=[rect((0.12, 0.2), (220, 220)), image("Joystick"),
                                                   {"type": "TouchJoystick"}]),
        obj("TrackPad", id="trackpad", components=[rect((0.7, 0.5), (500, 500)), image("TrackPad"),
                                                   {"type": "TouchPad"}]),
        obj("SprintButton", id="sprint", components=[rect((0.9, 0.15), (120, 120)), image("SprintButton"),
                                                     {"type": "TouchButton", "buttonName": "Sprint"}]),
    ]
    # The pedals and the wheel read the "Vertical" and "Horizontal" axes while the canvas shows; the
    # walking controls read the same axes, and only one of the two is ever showing.
    drive_canvas = obj("DriveCanvas", id="drivecanvas", components=[
        {"type": "Canvas", "enabled": False, "sortOrder": 1}, {"type": "DriveControls"}])
    car_buttons = []
    for i in (1, 2):
        b = obj("CarEnterButton%d" % i, id="carenterbtn%d" % i, active=False, components=[
            rect((0.85, 0.35), (160, 100)), image("CarEnter"), {"type": "Button"}],
            children=[obj("Label", components=[rect((0.5, 0.5), (160, 100)), text_label("Drive")])])
        car_buttons.append(b)
    action = obj("ActionButton", id="actionbtn", active=False, components=[
        rect((0.85, 0.35), (160, 100)), image("Action"), {"type": "Button"}],
        children=[obj("Label", components=[rect((0.5, 0.5), (160, 100)), text_label("Kick")])])
    return obj("Canvas", id="canvas", components=[{"type": "Canvas"}], children=[
        obj("ScoreText", id="scoretext", components=[rect((0.1, 0.95), (200, 60)), text_label("0")]),
        obj("HealthPanel", id="healthpanel", active=False, components=[rect((0.5, 0.95), (200, 40)), image("Health")]),
        obj("HealthText", id="healthtext", active=False, components=[rect((0.5, 0.95), (200, 40)),
                                                                    text_label("5")]),
        obj("MiniMap", id="minimap", components=[rect((0.9, 0.85), (200, 200)), image("MiniMap"),
                                                 {"type": "MinimapController", "target": ref("mom")}]),
        obj("ParkingFill", id="parkingfill", active=False, components=[
            rect((0.5, 0.1), (300, 30)), {"type": "ImageWidget", "sprite": "Bar", "fillAmount": 0.5}]),
        fade_image(),
        obj("BannerImage", id="bannerimage", active=False, components=[rect((0.5, 0.3), (600, 120)), image("Promo0")]),
        obj("LevelUpButton", id="levelup", active=False, components=[rect((0.5, 0.5), (10, 10)), image("Button"), {"type": "Button"}]),
        buttons_canvas, *touch, drive_canvas, *car_buttons, action, info_box, success_box, success_final,
        failed_box, skip_box, pause_box, rate_box, drive_help, *controls_buttons,
    ])


def controller():
    gm = {
        "type": "GameManager",
        # Whatever level the saved progress names, the course is what plays: every level entry is its
        # root, every start the same spot, and the levels that stage the car put it where it stands.
        "Levels": [ref("level00")] * 20,
        "PlayerSpawnPosition": [ref("spawn")] * 20,
        "CarPosition": [ref("carstart")] * 6,
        "HandBags": [ref("bag%d" % i) for i in range(4)],
        "ParkingObj": [], "Parking": [],
        "EnvObjects": [ref("env%d" % i) for i in range(3)],
        "Joystick": ref("joystick"), "TrackPad": ref("trackpad"), "SprintButton": ref("sprint"),
        "PlayerDropPosition": [ref("drop0"), ref("drop1")],
        "CarPlayer": ref("car"),
        "DriveCamera": ref("drivecam"), "MoveCamera": ref("movecam"),
        "ParkingFill": ref("parkingfill"), "SuccessBoxFinal": ref("successfinal"), "SuccessBox": ref("successbox"),
        "FailedBox": ref("failedbox"), "PauseBox": ref("pausebox"), "SkipBox": ref("skipbox"),
        "RateBox": ref("ratebox"), "InfoBox": ref("infobox"), "DriveControlsPopup": ref("drivehelp"),
        "MiniMap": ref("minimap"), "FadeImage": ref("fadeimage"), "BannerIage": ref("bannerimage"),
        "InfoText": ref("infotext"), "HealthText": ref("healthtext"), "ScoreText": ref("scoretext"),
        "DriveCanvas": ref("drivecanvas"), "levelup": ref("levelup"),
        "ControlsButto": [ref("controlsbtn%d" % i) for i in range(3)],
        "HealthPanel": ref("healthpanel"), "ButonsCanvas": ref("buttonscanvas"),
    }
    return obj("GameController", id="gm", components=[
        {"type": "PlayerActive", "Player": [ref("mom")]},
        gm,
        {"type": "CLProgress"},
        {"type": "TriggerScript"},
        {"type": "AudioSource"},
    ])


def main():
    level = obj("Level00", id="level00", active=False, children=street() + passengers() + football() + race() +
                walkers())
    write_scene("OutdoorCourse", [
        ad_manager(),
        box("Ground", [0, -0.5, 5], [90, 1, 140], colour=(0.45, 0.6, 0.4, 1)),
        obj("Spawn", id="spawn", pos=[0, 0.02, 0]),
        obj("CarStart", id="carstart", pos=[4, 0.6, 5]),
        obj("HandBags", children=[obj("HandBag%d" % i, id="bag%d" % i, active=False, pos=[-3 - i, 0.3, -3])
                                  for i in range(4)]),
        obj("EnvObjects", children=[obj("EnvObject%d" % i, id="env%d" % i, active=(i != 2)) for i in range(3)]),
        controller(),
        level,
        player(),
        car(),
        obj("Cameras", children=[
            obj("MoveCamera", id="movecam", pos=[0, 3, -5], rot=[15, 0, 0], components=[
                {"type": "Camera", "depth": 1}, {"type": "CameraController", "player": ref("mom")}]),
            obj("DriveCamera", id="drivecam", active=False, pos=[4, 3, -2], rot=[15, 0, 0], components=[
                {"type": "Camera", "depth": 1}, {"type": "ChaseCamera", "target": ref("car")}]),
        ]),
        canvas(),
    ], "outdoor_course.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
