"""Level 15's objects, under its root "Levels/Level15"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(15, children=[])
