"""The game controller object "GameController" (#gm): who plays, the level flow and what it shows.
GameManager's references name ids the other parts of the scene define."""
from main_scene_parts.levels import COUNT, level_id
from scene_lib import comp, obj, ref


def build():
    gm = comp(
        "GameManager",
        Levels=[ref(level_id(i)) for i in range(COUNT)],
        PlayerSpawnPosition=[ref("spawn%02d" % i) for i in range(COUNT)],
        ParkingObj=[ref("parkingobj0")],
        Parking=[ref("parking0"), ref("parking1")],
        EnvObjects=[ref("env%d" % i) for i in range(3)],
        Joystick=ref("joystick"), TrackPad=ref("trackpad"), SprintButton=ref("sprint"),
        CarPlayer=ref("car"), PlayerDropPosition=[ref("drop0"), ref("drop1")],
        CarPosition=[ref("carpos%d" % i) for i in range(6)],
        HandBags=[ref("bag%d" % i) for i in range(4)],
        DriveCamera=ref("drivecam"), MoveCamera=ref("movecam"),
        ParkingFill=ref("parkingfill"), SuccessBoxFinal=ref("successfinal"), SuccessBox=ref("successbox"),
        FailedBox=ref("failedbox"), PauseBox=ref("pausebox"), SkipBox=ref("skipbox"), RateBox=ref("ratebox"),
        InfoBox=ref("infobox"), DriveControlsPopup=ref("drivehelp"), MiniMap=ref("minimap"),
        FadeImage=ref("fadeimage"), BannerIage=ref("bannerimage"), InfoText=ref("infotext"),
        HealthText=ref("healthtext"), ScoreText=ref("scoretext"), DriveCanvas=ref("drivecanvas"),
        levelup=ref("levelup"), ControlsButto=[ref("controlsbtn%d" % i) for i in range(3)],
        HealthPanel=ref("healthpanel"), ButonsCanvas=ref("buttonscanvas"),
        HornSound="Horn", ButtonSound="Click", DoorBell="DoorBell",
    )
    return obj("GameController", id="gm", components=[
        comp("PlayerActive", Player=[ref("mom"), ref("dad")]),
        gm,
        comp("CLProgress"),
        comp("CLProgress1"),
        comp("TriggerScript"),
        # The skip offer's Yes: a rewarded video, then the level ends as skipped.
        comp("LevelSkip", GM=ref("gm"), SkippedBox=ref("skippedbox"), Notice=ref("skipnotice")),
        comp("AudioSource"),
    ])
