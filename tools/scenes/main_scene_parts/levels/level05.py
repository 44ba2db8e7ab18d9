"""Level 5's objects, under its root "Levels/Level05"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(5, children=[])
