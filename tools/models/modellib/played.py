"""Every animation name the game plays, the models it is played on and where the name comes from:
the states and bools that the chore steps, the player's movement and animation and the football set
on an animator, and the states and clips the scenes give their animators. The generator refuses to
write models that lack one of them, and a test reads the committed files against this list."""

PARENTS = ["Mom", "Dad", "Grandma", "Aunt"]
KIDS = ["Kid1", "Kid2"]
DOOR = ["Door"]
WALKERS = ["Walker1", "Walker2", "Walker3"]
PASSENGERS = ["Passenger1", "Passenger2"]

# (name, models, where it comes from)
PLAYED = [
    # The player character: its state animator and the clip animation on its model.
    ("Brush", PARENTS, "DirectionCheckpoint: a brushing step (BrushAnim set) plays the state \"Brush\""),
    ("Sitt", PARENTS, "DirectionCheckpoint: the stool step (SitStool set) plays the state \"Sitt\""),
    ("TrayPick", PARENTS, "DirectionCheckpoint: b_Pick / b_Drop set the bool \"TrayPick\"; the pick and put-down "
                          "steps play the state named by PlayAnimation, \"TrayPick\" in every level"),
    ("BasketPick", PARENTS, "DirectionCheckpoint: b_bpick / b_bDrop set the bool \"BasketPick\""),
    ("Talk", PARENTS, "PickCheckPoint: the dialogue steps play the state named by AnimationPlay, \"Talk\""),
    ("Kick", PARENTS + KIDS, "Foo2BallScrip2: the player and both kids play the state named by KickAnim, \"Kick\""),
    ("Idle", KIDS, "the kids' state animators at the football (states \"Idle\", \"Kick\")"),
    ("walk", PARENTS, "PlayerAnimationC: the bool \"walk\" and the walk clip \"walk\""),
    ("idle", PARENTS, "PlayerAnimationC: the bool \"idle\" and the standing clip \"idle\""),
    ("run", PARENTS, "PlayerAnimationC: the run clip \"run\"; MoveCharacter: the bool \"run\""),
    ("jump", PARENTS, "PlayerMove: the bool \"jump\" when the jump button goes down"),
    ("Eating", PARENTS, "PlayerController.Eating plays PlayerAnimationC.jump, which the day's scene names \"Eating\""),
    ("die", PARENTS, "PlayerAnimationC.AnimPlay plays the die clip \"die\""),
    ("Sit", PARENTS, "a state of the player's animator in the day's scene (sitting on the sofa)"),
    ("Dance", PARENTS, "a state of the player's animator in the day's scene (the party)"),
    ("Cook", PARENTS, "a state of the player's animator in the day's scene (cooking)"),
    # The day's other people, as the scenes pose them.
    ("Sleep", KIDS, "level 0: the kids asleep in their beds"),
    ("Wake", KIDS, "level 0: a kid wakes and sits up when the parent comes to the bed"),
    ("SitInBed", KIDS, "level 0: a woken kid stays sitting up in bed"),
    ("GetUp", KIDS, "level 0: once the wake-up talk is over the kid climbs out of bed (ShowWhenGone's state)"),
    ("Sit", KIDS + ["Walker1"], "level 1: the kids on their stools; levels 12 and 16: the kids seated in the car; "
                                "level 11: the neighbour on the sofa"),
    ("Wave", KIDS + PARENTS, "level 2: a kid waves from the bus stop; the character choice's stage"),
    ("Walk", KIDS + WALKERS, "levels 12 and 16: the kids walking to the car; level 13: the people out for a walk"),
    ("Run", KIDS, "level 12: the kids playing in the park; level 15: the race"),
    ("Cheer", KIDS + ["Walker2"], "levels 15 and 16: the kids cheering; level 17: a guest at the party"),
    ("Dance", ["Walker1"], "level 17: a guest dancing at the party"),
    ("Clap", ["Passenger1"], "level 17: a guest clapping at the party"),
    ("Idle", PARENTS + WALKERS, "every standing figure's animator; the character choice's stage"),
    ("Talk", ["Passenger2"], "level 6: the cashier talking at the till"),
    # The props whose animators a level switches on or plays.
    ("Open", ["WashingMachine"] + DOOR, "level 3: the machine door's animator (state \"Open\"); OnOffEnv sets the "
                                        "door bool \"Open\""),
    ("Close", DOOR, "OnOffEnv: a door trigger without OpenDoor sets the bool \"Close\""),
    ("Closed", DOOR, "the front and kitchen doors' animators (states \"Closed\", \"Opening\", \"Closing\")"),
    ("Opening", DOOR, "the doors' animators"),
    ("Closing", DOOR, "the doors' animators"),
    ("Idle", ["WashingMachineOpen"], "level 4: the washer's animator (states \"Idle\", \"Washing\")"),
    ("Washing", ["WashingMachineOpen"], "level 4: CloseMachineDoor switches on the washer's animator, state "
                                        "\"Washing\""),
    ("Sweep", ["Broom"], "level 2: the broom's animator (state \"Sweep\")"),
    ("Spray", ["Sprinkler"], "level 4: the sprinkler's animator (state \"Spray\")"),
    ("On", ["TVPicture"], "level 8: the screen's animator (state \"On\")"),
    ("Laid", ["Plates"], "level 9: the plates' animator (state \"Laid\")"),
    ("Serve", ["Cake"], "level 11: the cake's animator (state \"Serve\")"),
    ("Play", ["MusicBox"], "level 17: the music box's animator (state \"Play\")"),
    ("Shine", ["Dishes"], "level 18: the dishes' animator (state \"Shine\")"),
    ("Sparkle", ["Sparkle"], "level 19: the kitchen's shine (state \"Sparkle\")"),
    ("Pop", ["PartyPopper"], "ChoreCourse: the party popper's animator (state \"Pop\")"),
]


def check(cast):
    """Raises when a person in the cast lacks a clip the list plays on them."""
    missing = []
    for name, models, _ in PLAYED:
        for model in models:
            if model in cast.PEOPLE:
                kind = cast.PEOPLE[model][0]
                if name not in cast.CLIPS[kind]:
                    missing.append("%s (a %s) has no clip %r" % (model, kind, name))
    if missing:
        raise SystemExit("played clips missing: " + "; ".join(missing))
