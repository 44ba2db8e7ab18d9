#!/usr/bin/env python3
"""Writes the autoplay bot's fixture scenes into this folder: the gameplay scene's controller, panels
and characters (read from content/scenes/MainScene.scene.json), a floor with a wall across it, and a
level 0 made of two steps: "Step1" lights "Step2" when the player walks in (a FixtureStep, which the
tests register), and "Step2" is a parking-bay TriggerScript whose entry starts the level-success
sequence. Variants break the chain: Step1 lights nothing, or Step2 is walled in.
Run it after changing it, or after MainScene's controller changed; the JSON is committed.
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..", "..")
os.environ["FD_SCENE_OUT"] = HERE
sys.path.insert(0, os.path.join(ROOT, "tools", "scenes"))

from scene_lib import button, obj, panel, rect, ref, write_scene  # noqa: E402


def box(name, centre, size, id=None, active=True, trigger=False, components=()):
    return obj(name, id=id, active=active, pos=list(centre), components=[
        {"type": "BoxCollider", "size": list(size), "isTrigger": trigger},
        {"type": "MeshFilter", "mesh": "Cube"} if not trigger else {"type": "ParticleSystem"},
        *components,
    ])


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(name)


def controller_and_ui():
    """The gameplay scene's objects without the day's world (its "World" and "Spots" roots), so the
    fixtures' own ground is all there is to walk on."""
    with open(os.path.join(ROOT, "content", "scenes", "MainScene.scene.json")) as f:
        objects = copy.deepcopy(json.load(f)["objects"])
    return [o for o in objects if o["name"] not in ("World", "Spots")]


def walking_player(character):
    """The character as a person walks it: mover, joystick locomotion and its animators."""
    character["components"] = [
        {"type": "CharacterMover", "radius": 0.35, "height": 1.7, "center": [0, 0.85, 0], "stepOffset": 0.35,
         "slopeLimit": 45},
        {"type": "PlayerMove"},
        {"type": "PlayerInputControllerC", "mainModel": ref(character["id"] + "_model")},
        {"type": "StateAnimator"},
    ]
    character["children"].append(obj("Model", id=character["id"] + "_model", components=[{"type": "StateAnimator"}]))


def fixture(name, light_step2=True, wall_in_step2=False, actions=False, fails=False, stays=False,
            dialogue=False):
    objects = controller_and_ui()
    walking_player(find(find(objects, "Players")["children"], "Mom"))

    step1 = {"type": "FixtureStep"}
    if light_step2:
        step1["NextParticle"] = ref("step2")
    if fails:
        step1["Fail"] = ref("gm")
    if stays:
        step1["stays"] = True
    if dialogue:
        # Step1 is a talk: its panel comes up on entry, each Next shows the next line, the last one ends it.
        step1.update({"ActionButton": ref("dialoguepanel"), "Label": ref("dialoguetext"),
                      "lines": ["Good morning!", "Time to get up.", "The bus comes at eight."]})
    steps = [box("Step1", (0, 1, 8), (2, 2, 2), id="step1", trigger=True, components=[step1])]
    if actions:
        # Before Step1: a volume whose on-screen action button does the chore, then one where the
        # player has to press Eating; only then is Step1 lit.
        steps[0]["active"] = False
        steps = [box("Cook", (-4, 1, 4), (2, 2, 2), id="cook", trigger=True,
                     components=[{"type": "FixtureStep", "NextParticle": ref("eat"), "ActionButton": ref("actionbutton")}]),
                 box("Eat", (4, 1, 4), (2, 2, 2), id="eat", active=False, trigger=True,
                     components=[{"type": "FixtureStep", "NextParticle": ref("step1"), "button": "Eating"}]),
                 *steps]
        canvas = find(objects, "Canvas")
        canvas["children"].append(button("ActionButton", "actionbutton", "FixtureStep.Act", (0.8, 0.3),
                                         label="Cook", target="cook"))
        canvas["children"][-1]["active"] = False
        canvas["children"].append(obj("EatingButton", components=[
            {"type": "RectLayout", "anchor": [0.9, 0.4], "size": [120, 120], "offset": [0, 0]},
            {"type": "TouchButton", "buttonName": "Eating"}]))
    steps.append(box("Step2", (0, 1, 16), (2, 2, 2), id="step2", active=False, trigger=True,
                     components=[{"type": "TriggerScript"}]))
    # Nearer the start than any step: a goal volume for moving objects, which the bot must not take
    # for a step of the chain.
    decoy = box("BallGoal", (0, 1, 3), (2, 2, 2), trigger=True)
    decoy["tag"] = "CheckPoint"
    level0 = find(find(objects, "Levels")["children"], "Level00")
    level0["children"] = [decoy, *steps]
    if dialogue:
        find(objects, "Canvas")["children"].append(panel("DialoguePanel", "dialoguepanel", "DialoguePanel", [
            obj("Text", id="dialoguetext", components=[rect((0.5, 0.6), (800, 120)), {"type": "TextLabel", "text": ""}]),
            button("NextButton", "dialoguenext", "FixtureStep.Act", (0.8, 0.2), label="Next", target="step1"),
        ]))
    if name == "AutoplayTwoSteps":
        # A button on screen all level long: pressed once, it must not hold the walk up after that.
        find(objects, "Canvas")["children"].append(
            button("HintButton", "hint", "GameManager.ButtonClickSound", (0.5, 0.9), label="Hint"))

    # The wall stands between the two steps with its only way round at its +X end.
    ground = [box("Floor", (0, -0.5, 8), (40, 1, 40)), box("Wall", (-2, 1, 12), (16, 2, 0.4))]
    if wall_in_step2:
        ground += [box("PenNorth", (0, 1, 18), (5, 2, 0.4)), box("PenSouth", (0, 1, 14), (5, 2, 0.4)),
                   box("PenWest", (-2.3, 1, 16), (0.4, 2, 4.4)), box("PenEast", (2.3, 1, 16), (0.4, 2, 4.4))]
    write_scene(name, [*objects, obj("Ground", children=ground)], "../tests/app/data/autoplay/make_fixtures.py")


def find_path(objects, path):
    names = path.split("/")
    o = find(objects, names[0])
    for name in names[1:]:
        o = find(o["children"], name)
    return o


def drive_fixture(name):
    """Level 0 with a car: walking up to it brings up the driving controls, then the car has to reach
    a volume 60 m off to the north-east, round a wall, whose entry starts the success sequence."""
    objects = controller_and_ui()
    walking_player(find(find(objects, "Players")["children"], "Mom"))
    car = find(objects, "Car")
    car["active"] = True
    car["transform"] = {"position": [7, 1.2, 2]}
    car["components"] = [{"type": "RigidBody", "mass": 1200.0, "drag": 0.05},
                         {"type": "BoxCollider", "size": [1.8, 0.8, 4.0]},
                         {"type": "CarController", "controls": ref("drivecanvas")}]
    # The car has axes of its own, so the joystick's do not drive it too.
    find_path(objects, "Canvas/DriveCanvas")["components"].append(
        {"type": "DriveControls", "throttleAxis": "CarThrottle", "steerAxis": "CarSteer", "brakeButton": "CarBrake"})
    find(find(objects, "Levels")["children"], "Level00")["children"] = [
        box("GetIn", (3, 1, 2), (2, 2, 2), id="getin", trigger=True,
            components=[{"type": "FixtureStep", "NextParticle": ref("arrive"), "ShowCanvas": ref("drivecanvas"),
                         "Hide": ref("mom")}]),
        box("Arrive", (35, 1.5, 55), (8, 3, 8), id="arrive", active=False, trigger=True,
            components=[{"type": "FixtureStep", "tag": "Car", "Success": ref("gm")}]),
    ]
    ground = [box("Floor", (20, -0.5, 30), (110, 1, 110)), box("Wall", (10, 1.5, 30), (40, 3, 0.6))]
    write_scene(name, [*objects, obj("Ground", children=ground)], "../tests/app/data/autoplay/make_fixtures.py")


def world_walk_fixture(name):
    """Level 0 laid over the day's world: a chain of steps at named spots from the kids' room to the
    race track, the last one a parking bay that starts the success sequence."""
    from world import SPOTS, world
    objects = controller_and_ui()
    walking_player(find(find(objects, "Players")["children"], "Mom"))
    find(find(objects, "SpawnPoints")["children"], "Spawn00")["transform"] = {"position": SPOTS["house_start"]}
    route = ["kids_bed_1", "kitchen_table", "front_door", "bus_stop", "till", "market_shelf_2", "pitch_centre",
             "race_start"]
    steps = []
    for i, spot in enumerate(route):
        x, y, z = SPOTS[spot]
        last = i == len(route) - 1
        step = {"type": "TriggerScript"} if last else {"type": "FixtureStep", "NextParticle": ref("walk%d" % (i + 1))}
        steps.append(box("Walk%d" % i, (x, y + 1, z), (1.2, 2, 1.2), id="walk%d" % i, active=i == 0, trigger=True,
                         components=[step]))
    find(find(objects, "Levels")["children"], "Level00")["children"] = steps
    write_scene(name, [*objects, *world()], "../tests/app/data/autoplay/make_fixtures.py")


def main():
    world_walk_fixture("AutoplayWorldWalk")
    fixture("AutoplayTwoSteps")
    fixture("AutoplayActions", actions=True)
    drive_fixture("AutoplayDrive")
    fixture("AutoplayStepNotLit", light_step2=False)
    fixture("AutoplayLevelFails", fails=True)
    fixture("AutoplayStepStays", stays=True)
    fixture("AutoplayDialogue", dialogue=True)
    fixture("AutoplayStepWalledIn", wall_in_step2=True)
    # Where the success panel's Next leads: an empty grid, so the run ends in a scene that exists.
    write_scene("LevelSelector", [obj("Nothing")], "../tests/app/data/autoplay/make_fixtures.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
