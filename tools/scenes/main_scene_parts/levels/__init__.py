"""The twenty levels' roots under "Levels". Each levelNN module builds its own root with level_root()
and returns it with everything the level adds under it; the controller switches on the one played.
Every level plays in the one day's world (day_world): its root stands at the origin, so a step placed
at a named spot is at that spot in the world."""
import importlib

from scene_lib import music, obj

COUNT = 20

# The music each level plays while it is on: the house's, outdoors' (the school run, the shops, the
# park) or the party's.
OUTDOOR_LEVELS = (2, 5, 6, 7, 12, 13, 14, 15, 16)
PARTY_LEVELS = (17,)


def level_music(index):
    return music("Party" if index in PARTY_LEVELS else "Outdoor" if index in OUTDOOR_LEVELS else "House")


def level_id(index):
    return "level%02d" % index


def level_root(index, children=None):
    """The root of one level: inactive until the controller starts that level."""
    return obj("Level%02d" % index, id=level_id(index), active=False,
               children=[level_music(index)] + list(children or []))


def all_levels():
    """"Levels" with every level's subtree, level 0 first."""
    roots = [importlib.import_module("main_scene_parts.levels.level%02d" % i).build() for i in range(COUNT)]
    return obj("Levels", children=roots)
