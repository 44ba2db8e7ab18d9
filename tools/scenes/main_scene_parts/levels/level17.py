"""Level 17's objects, under its root "Levels/Level17"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(17, children=[])
