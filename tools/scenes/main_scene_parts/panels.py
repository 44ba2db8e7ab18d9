"""The main canvas: the in-game display (score, health, mini map, touch controls), the button and drive
canvases, and the panels the controller opens (task, success, failure, skip, pause, rate, drive help)."""
from scene_lib import btn, button, canvas_component, comp, fade_image, icon_mark, image, obj, panel, rect, ref, \
    score_badge, text_label


def title(label, anchor, size=(800, 80), name="Title"):
    return obj(name, components=[rect(anchor, size), text_label(label, "heading")])


def sting(clip):
    """A sound the panel it sits in plays the first time it opens (a scene shows each panel once)."""
    return obj("Sting", components=[{"type": "AudioSource", "clip": clip, "playOnAwake": True}])


def info_box():
    return panel("InfoBox", "infobox", "TaskPanel", [
        obj("InfoText", id="infotext", components=[rect((0.5, 0.6), (800, 200)), text_label("Task", "heading")]),
        button("OKButton", "infook", "GameManager.InfoOK", (0.5, 0.2), label="OK"),
    ])


# The family's other titles, as the promotion buttons and the banner show them: a picture drawn by
# tools/icon_atlas.py, a title and a colour, in the order of the build's promotion list.
PROMOTIONS = [("Kitchen Fun", "PromoKitchen", "Promo0"), ("School Run", "PromoSchool", "Promo1"),
              ("Garden Day", "PromoGarden", "Promo2")]


def promo(name, id, call, anchor, index):
    """A promotion button: the title's picture over its name."""
    words, picture, sprite = PROMOTIONS[index]
    b = button(name, id, call, anchor, size=(170, 150), label=words)
    b["components"][1] = image(sprite)
    b["components"].append(icon_mark(picture, 80, (0, 20)))
    b["children"][0]["components"][0] = rect((0.5, 0.5), (170, 40), (0, -50))
    return b


def success_box():
    box = panel("SuccessBox", "successbox", "SuccessPanel", [
        sting("LevelComplete"),
        title("Level Complete!", (0.5, 0.85)),
        button("NextButton", "successnext", "GameManager.SuccessNext", (0.75, 0.15), label="Next",
               icon="IconNext"),
        button("ReplayButton", "successreplay", "GameManager.SuccessRestart", (0.5, 0.15), label="Replay",
               icon="IconReplay"),
        button("HomeButton", "successhome", "GameManager.Home", (0.25, 0.15), label="Home", icon="IconHome"),
        promo("Promo1Button", "promo1", "GameManager.Promo1", (0.2, 0.45), 0),
        promo("Promo2Button", "promo2", "GameManager.Promo2", (0.5, 0.45), 1),
        promo("Promo3Button", "promo3", "GameManager.Promo3", (0.8, 0.45), 2),
        # What the level brought: the reward, and the total counting up to take it in.
        obj("RewardText", id="rewardtext", components=[rect((0.3, 0.68), (240, 56)), text_label("", "title")]),
        obj("TotalText", id="totaltext", components=[rect((0.65, 0.68), (360, 56)), text_label("", "heading")]),
    ])
    box["components"] += [
        comp("RewardTally", RewardText=ref("rewardtext"), TotalText=ref("totaltext")),
        # The rating panel asks once, after the third level (the school bus) is first won.
        comp("RatePrompt", RateBox=ref("ratebox"), afterLevel=2),
    ]
    return box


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
    """The skip offer: Yes closes it and plays a rewarded video; watched to the end, the level ends as
    skipped (the "Level skipped" panel), closed early or with no video to show, the offer opens again
    with its notice saying why."""
    return panel("SkipBox", "skipbox", "SkipPanel", [
        title("Skip this level?", (0.5, 0.75), size=(800, 100), name="Question"),
        obj("Offer", components=[rect((0.5, 0.55), (800, 60)),
                                 text_label("Watch a short video and go on to the next level.")]),
        obj("Notice", id="skipnotice", active=False, components=[rect((0.5, 0.4), (800, 60)), text_label("")]),
        btn("YesButton", [{"target": ref("gm"), "call": "GameManager.SkipYes"},
                          {"target": ref("gm"), "call": "LevelSkip.WatchToSkip"}], (0.3, 0.15), id="skipyes",
            label="Yes"),
        button("NoButton", "skipno", "GameManager.SkipNO", (0.7, 0.15), label="No"),
    ])


def skipped_box():
    return panel("SkippedBox", "skippedbox", "SkipPanel", [
        title("Level skipped", (0.5, 0.75)),
        obj("Text", components=[rect((0.5, 0.5), (800, 60)), text_label("On to the next one!")]),
        button("NextButton", "skippednext", "GameManager.SuccessNext", (0.7, 0.15), label="Next",
               icon="IconNext"),
        button("HomeButton", "skippedhome", "GameManager.Home", (0.3, 0.15), label="Home", icon="IconHome"),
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


# The help panels leave the screen's edges free, where the driving pedals and arrows sit.
HELP_SIZE = (760, 380)


def drive_help():
    return panel("DriveControlsPopup", "drivehelp", "DriveHelpPanel", [
        title("Driving", (0.5, 0.86), size=(700, 60)),
        obj("Text", components=[rect((0.5, 0.55), (700, 200)), text_label(
            "Gas (or W) drives on, Brake (or S) slows and stops, R reverses. Steer with the arrows (or A and D). "
            "Horn honks, Reset puts the car back on the road.", "body")]),
    ], size=HELP_SIZE)


def controls_buttons():
    """The driving help's buttons, on its bottom edge (the controller shows and hides them with it)."""
    buttons = [button("ControlsButton%d" % i, "controlsbtn%d" % i, "GameManager.HideDriveControls",
                      (0.36 + 0.14 * i, 0.3), size=(160, 60), label=["Got it", "Close", "Play"][i])
               for i in range(3)]
    for b in buttons:
        b["active"] = False
    return buttons


def walk_help():
    """The "?" on foot: how to walk, look and act. It holds the game still until closed."""
    return panel("WalkHelpPanel", "walkhelp", "DriveHelpPanel", [
        title("Walking", (0.5, 0.86), size=(700, 60)),
        obj("Text", components=[rect((0.5, 0.55), (700, 200)), text_label(
            "Walk with the stick at the bottom left (or WASD), look around by dragging on the right, "
            "hold Run to run. At a lit step, press the button that shows.")]),
        button("CloseButton", "walkhelpclose", "HudFit.CloseWalkHelp", (0.5, 0.12), size=(160, 60),
               label="Got it", target="canvas"),
    ], size=HELP_SIZE)


def cover():
    """The nested canvas on a control's own object that HudFit switches off while a panel is open (a
    reference to the object is one to this canvas where a field wants a canvas)."""
    return canvas_component()


def buttons_canvas():
    """The buttons shown while playing, on foot and in the car: pause, the help of what the player is
    doing, and the eating button where eating is a step."""
    return obj("ButonsCanvas", id="buttonscanvas", components=[canvas_component(sort_order=1)], children=[
        button("PauseButton", "pause", "GameManager.Pause", (0.79, 0.92), size=(80, 80), label="",  # left of the map
               icon="IconPause"),
        button("HelpButton", "helpbtn", "HudFit.Help", (0.05, 0.92), size=(80, 80), label="", icon="IconHelp",
               target="canvas"),
        # Held for a snack: the player's own controller listens for "Eating".
        obj("EatingButton", id="eatingbutton", components=[rect((0.7, 0.15), (120, 120)), image("Eat"),
                                                           comp("TouchButton", buttonName="Eating"),
                                                           cover()],
            children=[obj("Label", components=[rect((0.5, 0.5), (120, 120)), text_label("Eat")])]),
    ])


def step_buttons():
    """What a step shows while the player stands in it: the action button (its listeners are added by
    the checkpoints at run time), the car-enter button (its press gets the player into the car), the washing machine's close-door
    button and the
    dialogue panel, whose Next steps the dialogue checkpoint the
    player entered last."""
    # Above the run button, so the two never meet; its word is the step's action ("Pick up", "Sit").
    action_button = obj("StepButton", id="actionbutton", active=False, components=[
        rect((0.85, 0.42), (160, 160)), image("ActionButton"), comp("Button"), cover()],
        children=[obj("Label", components=[rect((0.5, 0.5), (160, 160)), text_label("", "body")])])
    # The lines name their speaker ("Mum: ..."), each one's own.
    dialogue_panel = panel("DialoguePanel", "dialoguepanel", "DialoguePanel", [
        obj("DialogueText", id="dialoguetext", components=[rect((0.5, 0.6), (800, 160)), text_label("", "body")]),
        button("NextButton", "dialoguenext", "GameManager.DialogueCheck", (0.8, 0.15), label="Next"),
    ], size=(900, 300))
    car_enter = obj("GetInButton", id="carenterbtn", active=False, components=[
        rect((0.85, 0.42), (160, 100)), image("CarEnter"), comp("Button"), cover()],
        children=[obj("Label", components=[rect((0.5, 0.5), (160, 100)), text_label("Drive")])])
    # Bound to the laundry level's washing machine step.
    close_door = button("MachineDoorButton", "closedoorbutton", "CloseMachineDoor.DoorClose", (0.85, 0.42),
                        size=(160, 160), label="Close", target="l04_machine")
    close_door["active"] = False
    close_door["components"].append(cover())
    return [action_button, car_enter, close_door, dialogue_panel]


def touch_controls():
    return [
        # The stand-ins of the touch package: the window's pointer presses reach them, and they feed the
        # named axes and buttons the player's movement reads.
        obj("Joystick", id="joystick", components=[rect((0.12, 0.2), (220, 220)), image("Joystick"),
                                                   comp("TouchJoystick"), cover()]),
        obj("SprintButton", id="sprint", components=[rect((0.9, 0.15), (120, 120)), image("SprintButton"),
                                                     comp("TouchButton", buttonName="Sprint"),
                                                     cover()],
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
        # Only in the car: the horn, and the way back onto the road for a car that is stuck or upset.
        button("HornButton", "horn", "GameManager.HornPlay", (0.85, 0.34), size=(100, 100), label="",
               icon="IconHorn"),
        button("ResetCarButton", "resetcar", "CarController.ResetCar", (0.94, 0.56), size=(100, 64),
               label="Reset", target="car"),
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
        # The picture and the title of the one it shows.
        icon_mark(PROMOTIONS[0][1], 70, (-240, 0)),
        comp("BannerFace", Title=ref("bannertitle"), titles=[p[0] for p in PROMOTIONS], icons=[p[1] for p in PROMOTIONS]),
    ], children=[obj("Label", id="bannertitle", components=[rect((0.5, 0.5), (440, 90), (40, 0)),
                                                            text_label(PROMOTIONS[0][0], "heading")]),
                 obj("Caption", components=[rect((0.5, 0.5), (440, 24), (40, -32)),
                                            text_label("More family games", "caption")])])


def track_pad():
    """The look area: the lowest of the controls, so every button over it takes its own presses."""
    return obj("TrackPad", id="trackpad", components=[rect((0.7, 0.5), (500, 500)), image("TrackPad"),
                                                      comp("TouchPad"), cover()])


def timer_text():
    """In a timed level, the seconds left under their caption; its timer shows it."""
    return obj("TimerText", id="timertext", active=False, components=[
        rect((0.5, 0.84), (200, 56)), text_label("", "heading")],
        children=[obj("Caption", components=[rect((0.5, 1.0), (200, 30), (0, 8)), text_label("Time left", "caption")])])


PANELS = ["dialoguepanel", "walkhelp", "drivehelp", "infobox", "successbox", "successfinal", "failedbox",
          "skipbox", "skippedbox", "pausebox", "ratebox", "l19_talkbox"]
COVERED = ["trackpad", "joystick", "sprint", "buttonscanvas", "actionbutton", "carenterbtn", "closedoorbutton"]


def hud_fit():
    """The controls fit the moment: none under an open panel, the eating button only at the snack."""
    return comp("HudFit", GM=ref("gm"), Panels=[ref(p) for p in PANELS], Covered=[ref(c) for c in COVERED],
                EatingButton=ref("eatingbutton"), EatingSteps=[ref("l08_snack")], WalkHelp=ref("walkhelp"))


def build():
    """The "Canvas" object with everything on it, in scene order: what is painted later lies on top, so
    the look area comes first, then what the view shows, the controls, the steps' buttons, and the panels
    last."""
    # The car's pedals and steering; the car reads its own axes, so the joystick's do not drive it too.
    drive_canvas = obj("DriveCanvas", id="drivecanvas", components=[
        canvas_component(sort_order=1, enabled=False),
        comp("DriveControls", throttleAxis="CarThrottle", steerAxis="CarSteer", brakeButton="CarBrake",
             car=ref("car"), pedals=ref("drivepedals"))],
        children=[obj("Pedals", id="drivepedals", components=[canvas_component(enabled=False)],
                      children=drive_pedals("CarBrake"))])
    return obj("Canvas", id="canvas", components=[canvas_component(), hud_fit()], children=[
        track_pad(),
        # Right of the help button and left of the banner's strip, at any screen shape.
        score_badge("ScoreBadge", "Score", "IconStar", (0.0, 0.95), size=(180, 64), offset=(210, 0)),
        obj("ScoreText", id="scoretext", components=[rect((0.0, 0.95), (116, 60), (242, -6)),
                                                     text_label("Score", "body")]),
        timer_text(),
        # The task, small, at the top left from the task panel's OK on (two lines at most): under the
        # help button, clear of the banner, the timer, the look-around pad, the pause button and the map.
        obj("TaskLine", id="taskline", components=[
            rect((0.215, 0.803), (510, 48)), text_label("", "caption"),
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
        obj("LevelUpButton", id="levelup", active=False, components=[rect((0.5, 0.5), (10, 10)), image("Button"), comp("Button")]),
        *touch_controls(), buttons_canvas(), drive_canvas, *step_buttons(), info_box(), success_box(),
        success_final(), failed_box(), skip_box(), skipped_box(), pause_box(), rate_box(), drive_help(),
        *controls_buttons(), walk_help(),
    ])
