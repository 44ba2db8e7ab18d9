"""Level 4's objects, under its root "Levels/Level04"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(4, children=[])
