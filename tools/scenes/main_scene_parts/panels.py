"""The main canvas: the in-game display (score, health, mini map, touch controls), the button and drive
canvases, and the panels the controller opens (task, success, failure, skip, pause, rate, drive help)."""
from scene_lib import button, canvas_component, comp, fade_image, icon_mark, image, obj, panel, rect, ref, \
    text_label


def title(label, anchor, size=(800, 80), name="Title"):
    return obj(name, components=[rect(anchor, size), text_label(label)])


def sting(clip):
    """A sound the panel it sits in plays the first time it opens (a scene shows each panel once)."""
    return obj("Sting", components=[{"type": "AudioSource", "clip": clip, "playOnAwake": True}])


def info_box():
    return panel("InfoBox", "infobox", "TaskPanel", [
        obj("InfoText", id="infotext", components=[rect((0.5, 0.6), (800, 200)), text_label("Task", font_size=32)]),
        button("OKButton", "infook", "GameManager.InfoOK", (0.5, 0.2), label="OK"),
    ])


def success_box():
    return panel("SuccessBox", "successbox", "SuccessPanel", [
        sting("LevelComplete"),
        title("Level Complete!", (0.5, 0.85)),
        button("NextButton", "successnext", "GameManager.SuccessNext", (0.75, 0.15), label="Next",
               icon="IconNext"),
        button("ReplayButton", "successreplay", "GameManager.SuccessRestart", (0.5, 0.15), label="Replay",
               icon="IconReplay"),
        button("HomeButton", "successhome", "GameManager.Home", (0.25, 0.15), label="Home", icon="IconHome"),
        button("Promo1Button", "promo1", "GameManager.Promo1", (0.2, 0.45), size=(140, 140), label="More"),
        button("Promo2Button", "promo2", "GameManager.Promo2", (0.5, 0.45), size=(140, 140), label="More"),
        button("Promo3Button", "promo3", "GameManager.Promo3", (0.8, 0.45), size=(140, 140), label="More"),
    ])


def success_final():
    return panel("SuccessBoxFinal", "successfinal", "FinalSuccessPanel", [
        sting("LevelComplete"),
        title("Your day is done!", (0.5, 0.8)),
        button("HomeButton", "finalhome", "GameManager.Home", (0.35, 0.2), label="Home", icon="IconHome"),
        button("ReplayButton", "finalreplay", "GameManager.SuccessRestart", (0.65, 0.2), label="Replay",
               icon="IconReplay"),
    ])


def failed_box():
    return panel("FailedBox", "failedbox", "FailedPanel", [
        sting("LevelFailed"),
        title("Level Failed", (0.5, 0.8)),
        button("RestartButton", "failrestart", "GameManager.Restart", (0.5, 0.2), label="Retry"),
        button("HomeButton", "failhome", "GameManager.Home", (0.2, 0.2), label="Home", icon="IconHome"),
        button("SkipButton", "failskip", "GameManager.SkipWindow", (0.8, 0.2), label="Skip"),
    ])


def skip_box():
    return panel("SkipBox", "skipbox", "SkipPanel", [
        title("Skip this level?", (0.5, 0.7), size=(800, 120), name="Question"),
        button("YesButton", "skipyes", "GameManager.SkipYes", (0.3, 0.2), label="Yes"),
        button("NoButton", "skipno", "GameManager.SkipNO", (0.7, 0.2), label="No"),
    ])


def pause_box():
    return panel("PauseBox", "pausebox", "PausePanel", [
        title("Paused", (0.5, 0.8)),
        button("ResumeButton", "resume", "GameManager.Resume", (0.5, 0.5), label="Resume"),
        button("RestartButton", "pauserestart", "GameManager.Restart", (0.5, 0.3), label="Restart"),
        button("HomeButton", "pausehome", "GameManager.Home", (0.5, 0.1), label="Home", icon="IconHome"),
    ])


def rate_box():
    return panel("RateBox", "ratebox", "RatePanel", [
        title("Enjoying the game? Rate us!", (0.5, 0.7), size=(800, 120), name="Question"),
        button("RateButton", "rateus", "GameManager.RateUs", (0.3, 0.2), label="Rate"),
        button("LaterButton", "norate", "GameManager.NoRate", (0.7, 0.2), label="Later"),
    ])


def drive_help():
    return panel("DriveControlsPopup", "drivehelp", "DriveHelpPanel", [
        obj("Text", components=[rect((0.5, 0.6), (800, 200)),
                                text_label("Steer with the arrows, press the pedals to drive and brake.")]),
    ])


def controls_buttons():
    buttons = [button("ControlsButton%d" % i, "controlsbtn%d" % i, "GameManager.HideDriveControls",
                      (0.3 + 0.2 * i, 0.1), label=["Got it", "Close", "Play"][i]) for i in range(3)]
    for b in buttons:
        b["active"] = False
    return buttons


def buttons_canvas():
    return obj("ButonsCanvas", id="buttonscanvas", components=[canvas_component(sort_order=1)], children=[
        button("PauseButton", "pause", "GameManager.Pause", (0.79, 0.92), size=(80, 80), label="",  # left of the map
               icon="IconPause"),
        button("HornButton", "horn", "GameManager.HornPlay", (0.85, 0.34), size=(100, 100), label="",
               icon="IconHorn"),
        button("DriveHelpButton", "drivehelpbtn", "GameManager.ShowDriveControls", (0.05, 0.92), size=(80, 80),
               label="", icon="IconHelp"),
        # Held for a snack: the player's own controller listens for "Eating".
        obj("EatingButton", id="eatingbutton", components=[rect((0.7, 0.15), (120, 120)), image("Eat"),
                                                           comp("TouchButton", buttonName="Eating")],
            children=[obj("Label", components=[rect((0.5, 0.5), (120, 120)), text_label("Eat")])]),
    ])


def step_buttons():
    """What a step shows while the player stands in it: the action button (its listeners are added by
    the checkpoints at run time), the car-enter button (its press gets the player into the car), the washing machine's close-door
    button and the
    dialogue panel, whose Next steps the dialogue checkpoint the
    player entered last."""
    action_button = obj("StepButton", id="actionbutton", active=False, components=[
        rect((0.85, 0.3), (160, 160)), image("ActionButton"), comp("Button")])
    dialogue_panel = panel("DialoguePanel", "dialoguepanel", "DialoguePanel", [
        obj("DialogueText", id="dialoguetext", components=[rect((0.5, 0.6), (800, 160)), text_label("")]),
        button("NextButton", "dialoguenext", "GameManager.DialogueCheck", (0.8, 0.15), label="Next"),
    ], size=(900, 300))
    car_enter = obj("GetInButton", id="carenterbtn", active=False, components=[
        rect((0.85, 0.35), (160, 100)), image("CarEnter"), comp("Button")],
        children=[obj("Label", components=[rect((0.5, 0.5), (160, 100)), text_label("Drive")])])
    # Bound to the laundry level's washing machine step.
    close_door = button("MachineDoorButton", "closedoorbutton", "CloseMachineDoor.DoorClose", (0.85, 0.3),
                        size=(160, 160), label="Close", target="l04_machine")
    close_door["active"] = False
    return [action_button, car_enter, close_door, dialogue_panel]


def touch_controls():
    return [
        # The stand-ins of the touch package: the window's pointer presses reach them, and they feed the
        # named axes and buttons the player's movement reads.
        obj("Joystick", id="joystick", components=[rect((0.12, 0.2), (220, 220)), image("Joystick"),
                                                   comp("TouchJoystick")]),
        obj("TrackPad", id="trackpad", components=[rect((0.7, 0.5), (500, 500)), image("TrackPad"),
                                                   comp("TouchPad")]),
        obj("SprintButton", id="sprint", components=[rect((0.9, 0.15), (120, 120)), image("SprintButton"),
                                                     comp("TouchButton", buttonName="Sprint")],
            children=[obj("Label", components=[rect((0.5, 0.5), (120, 120)), text_label("Run")])]),
    ]


def drive_pedals(brake_button):
    """The driving canvas' wheel and pedals: touch buttons held by a finger or the mouse, each holding
    the button the driving controls read (steering arrows bottom left, pedals bottom right, clear of the
    horn and the eating button)."""
    def pedal(name, sprite, anchor, size, button_name, label, icon=None):
        # With an icon, the icon in the pedal's top part and its name in the rest below it.
        s = round(min(size) * 0.45) if icon else 0
        mark = [icon_mark(icon, s, (0, size[1] / 2 - s * 0.6))] if icon else []
        name_box = rect((0.5, 0.5), (size[0], size[1] - s), (0, -s / 2))
        return obj(name, components=[rect(anchor, size), image(sprite), comp("TouchButton", buttonName=button_name)]
                   + mark, children=[obj("Label", components=[name_box, text_label(label)])])
    return [
        pedal("SteerLeft", "SteerArrow", (0.07, 0.14), (130, 130), "SteerLeft", "<"),
        pedal("SteerRight", "SteerArrow", (0.19, 0.14), (130, 130), "SteerRight", ">"),
        pedal("Reverse", "ReversePedal", (0.94, 0.41), (100, 70), "Reverse", "R"),
        pedal("Brake", "BrakePedal", (0.85, 0.1), (110, 120), brake_button, "Brake", "IconPedals"),
        pedal("Accelerator", "Accelerator", (0.94, 0.14), (100, 180), "Accelerate", "Gas", "IconPedals"),
        # the car writes its speed here; it shows with the pedals, while someone drives
        obj("Speedometer", id="speedometer", components=[rect((0.5, 0.04), (200, 44)), text_label("0 km/h")]),
    ]


def banner():
    # Above the success panel, clear of its buttons (the panel would cover it anywhere lower).
    return obj("BannerImage", id="bannerimage", active=False, components=[
        rect((0.5, 0.935), (600, 90)), image("Promo0"),
        # The promotion of the success panel: the next picture each time a panel opens, and a press
        # opens the store page of the title it shows.
        comp("SuccessBanner", BannerImage=ref("bannerimage"),
             BannerSprites=["Promo0", "Promo1", "Promo2"],
             Bannerurl=["com.familyday.kitchen", "com.familyday.school", "com.familyday.garden"]),
        comp("Button", onClick=[{"target": ref("bannerimage"), "call": "SuccessBanner.BannerLink"}]),
    ], children=[obj("Label", components=[rect((0.5, 0.5), (600, 90)), text_label("More family games")])])


def build():
    """The "Canvas" object with everything on it, in scene order."""
    # The car's pedals and steering; the car reads its own axes, so the joystick's do not drive it too.
    drive_canvas = obj("DriveCanvas", id="drivecanvas", components=[
        canvas_component(sort_order=1, enabled=False),
        comp("DriveControls", throttleAxis="CarThrottle", steerAxis="CarSteer", brakeButton="CarBrake",
             car=ref("car"), pedals=ref("drivepedals"))],
        children=[obj("Pedals", id="drivepedals", components=[canvas_component(enabled=False)],
                      children=drive_pedals("CarBrake"))])
    return obj("Canvas", id="canvas", components=[canvas_component()], children=[
        obj("ScoreText", id="scoretext", components=[rect((0.1, 0.95), (200, 60)), text_label("Score")]),
        # The seconds left in a timed level; its timer shows it.
        obj("TimerText", id="timertext", active=False, components=[rect((0.5, 0.88), (200, 60)), text_label("")]),
        # The task, small, at the top left from the task panel's OK on (two lines at most): under the
        # help button, clear of the banner, the timer, the look-around pad, the pause button and the map.
        obj("TaskLine", id="taskline", components=[
            rect((0.258, 0.803), (620, 48)), text_label("", font_size=20),
            comp("TaskLine", source=ref("infotext"), panel=ref("infobox"),
                 hideWhile=[ref("successbox"), ref("successfinal"), ref("failedbox")])]),
        obj("HealthPanel", id="healthpanel", active=False, components=[rect((0.5, 0.95), (200, 40)), image("Health")]),
        obj("HealthText", id="healthtext", active=False, components=[rect((0.5, 0.95), (200, 40)), text_label("5")]),
        # The minimap follows whoever moves: the player on foot, the car once they get in.
        # Its camera looks straight down from above the followed one; the near plane lies just above
        # head height there, so ceilings and roofs are cut away and the rooms show.
        obj("MiniMap", id="minimap", components=[
            rect((0.9, 0.85), (200, 200)), image("MiniMap"),
            comp("MinimapController", target=ref("mom"), mapCamera=ref("mapcamera"), cameraHeight=30.0)],
            # The camera stands over the followed one, so the marker at the map's middle is where they are.
            children=[obj("MapCamera", id="mapcamera", components=[
                          comp("Camera", fieldOfView=60.0, nearClip=27.6, farClip=40.0, targetImage=ref("minimap"))]),
                      obj("MapMarker", components=[rect((0.5, 0.5), (12, 12)), image("MapMarker")])]),
        obj("ParkingFill", id="parkingfill", active=False, components=[
            rect((0.5, 0.1), (300, 30)), comp("ImageWidget", sprite="Bar", fillAmount=0.0)]),
        fade_image(),
        banner(),
        obj("LevelUpButton", id="levelup", active=False, components=[rect((0.5, 0.5), (10, 10)), comp("Button")]),
        buttons_canvas(), *touch_controls(), drive_canvas, *step_buttons(), info_box(), success_box(), success_final(), failed_box(),
        skip_box(), pause_box(), rate_box(), drive_help(), *controls_buttons(),
    ])
