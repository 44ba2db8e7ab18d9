"""Level 3's objects, under its root "Levels/Level03"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(3, children=[])
