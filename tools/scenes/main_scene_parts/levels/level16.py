"""Level 16's objects, under its root "Levels/Level16"."""
from main_scene_parts.levels import level_root


def build():
    return level_root(16, children=[])
