"""Level 19's objects, under its root "Levels/Level19"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(19, children=[])
