#!/usr/bin/env python3
"""Writes content/scenes/LevelSelectorOutdoor.scene.json: the outdoor grid. It offers the same twenty levels
as the indoor grid with its own progress ("SavedLevel1"); back goes to the mode selection. Run this after
changing it.
"""
import sys

from level_selector import grid_scene
from scene_lib import write_scene


def main():
    write_scene("LevelSelectorOutdoor", grid_scene("CLManager1", "CLManager1.LevelSelect", "CLManager1.reset",
                                                   "ModeSelection", "Outdoor levels", "OutdoorIcon", "SavedLevel1"),
                "level_selector_outdoor.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
