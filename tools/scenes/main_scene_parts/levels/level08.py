"""Level 8's objects, under its root "Levels/Level08"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(8, children=[])
