"""Level 10's objects, under its root "Levels/Level10"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(10, children=[])
