"""Level 0's objects, under its root "Levels/Level00"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(0, children=[])
