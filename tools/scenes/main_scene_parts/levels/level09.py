"""Level 9's objects, under its root "Levels/Level09"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(9, children=[])
