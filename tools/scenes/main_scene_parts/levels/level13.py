"""Level 13's objects, under its root "Levels/Level13"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(13, children=[])
