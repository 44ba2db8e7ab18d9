#!/usr/bin/env python3
"""Writes content/scenes/WorldTest.scene.json: the day's world with a player and the two kids, to
walk it, look at it and check that the navmesh covers it. Run this after changing day_world.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scene_lib import obj, write_scene  # noqa: E402
from day_world import FACING, fixtures, person, spot, world  # noqa: E402


def player():
    return obj("Player", id="player", tag="Player", pos=spot("house_start"), rot=[0, FACING["house_start"], 0],
               components=[
                   {"type": "CharacterMover", "radius": 0.35, "height": 1.7, "center": [0, 0.85, 0],
                    "stepOffset": 0.35, "slopeLimit": 45},
                   {"type": "PlayerMove"},
                   {"type": "PlayerInputControllerC", "mainModel": "#model"},
                   {"type": "StateAnimator"},
               ],
               children=[obj("Model", id="model", components=[
                   {"type": "StateAnimator"},
                   {"type": "ClipAnimation", "clips": ["idle", "walk", "run", "jump", "die"], "clip": "idle"},
                   {"type": "Model", "file": "Dad"},
               ])])


def main():
    write_scene("WorldTest", [
        *world(),
        # the washing machine and the front door, which the levels otherwise show
        *fixtures(),
        player(),
        person("Kid1", "kid1", spot("kids_bed_1"), height=1.1, colour=(0.9, 0.5, 0.2, 1), yaw=-90),
        person("Kid2", "kid2", spot("kids_bed_2"), height=1.0, colour=(0.5, 0.3, 0.8, 1), yaw=-90),
        obj("Camera", pos=[0, 30, -30], rot=[45, 0, 0], components=[{"type": "Camera"}]),
    ], "world_test.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
