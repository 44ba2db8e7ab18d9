#!/usr/bin/env python3
"""Writes content/scenes/WorldTest.scene.json: the day's world with nothing but a player in it, to
walk it, look at it and check that the navmesh covers it. Run this after changing world.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scene_lib import obj, write_scene  # noqa: E402
from world import FACING, spot, world  # noqa: E402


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
               ])])


def main():
    write_scene("WorldTest", [
        *world(),
        player(),
        obj("Camera", pos=[0, 30, -30], rot=[45, 0, 0], components=[{"type": "Camera"}]),
    ], "world_test.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
