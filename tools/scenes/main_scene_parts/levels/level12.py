"""Level 12's objects, under its root "Levels/Level12"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(12, children=[])
