"""Level 1's objects, under its root "Levels/Level01"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(1, children=[])
