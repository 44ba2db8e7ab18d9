#!/usr/bin/env python3
"""Writes content/scenes/MainScene.scene.json: the gameplay scene.

The twenty levels share one scene; each level's objects sit under its root "Levels/LevelNN", built by
main_scene_parts/levels/levelNN.py, and the controller switches on the one being played. The
controller, the shared world and the canvas with its panels have a module each in main_scene_parts.
Run this after changing any of them; the JSON is committed.
"""
import sys

from main_scene_parts import controller, panels, world
from main_scene_parts.levels import CARRIED, all_levels
from scene_lib import ad_manager, write_scene


def main():
    levels = all_levels()
    write_scene("MainScene", [
            # The ad manager, so a run that starts here has one too; when the first scene holds one
            # already, this copy removes itself.
            ad_manager(),
            controller.build(),
            levels,
            # what the levels put in the player's hands hangs on the player
            *world.build(levels, carried=CARRIED),
            panels.build(),
        ], "main_scene.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
