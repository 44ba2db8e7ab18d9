"""Level 14's objects, under its root "Levels/Level14"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(14, children=[])
