"""Level 11's objects, under its root "Levels/Level11"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(11, children=[])
