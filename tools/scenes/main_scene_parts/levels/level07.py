"""Level 7's objects, under its root "Levels/Level07"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(7, children=[])
