"""Level 6's objects, under its root "Levels/Level06"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(6, children=[])
