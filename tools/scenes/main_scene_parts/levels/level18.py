"""Level 18's objects, under its root "Levels/Level18"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(18, children=[])
