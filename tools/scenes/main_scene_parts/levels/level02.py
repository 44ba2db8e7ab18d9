"""Level 2's objects, under its root "Levels/Level02"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(2, children=[])
