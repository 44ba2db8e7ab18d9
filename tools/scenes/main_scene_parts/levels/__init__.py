"""The twenty levels' roots under "Levels". Each levelNN module builds its own root with level_root()
and returns it with everything the level adds under it; the controller switches on the one played.
Every level plays in the one day's world (day_world): its root stands at the origin, so a step placed
at a named spot is at that spot in the world."""
import importlib

from day_world import fixtures
from scene_lib import music, obj

COUNT = 20

# The things the levels put in the player's hands (kit.carried), gathered while all_levels() builds
# the levels, for the world to hang on the player.
CARRIED = []

# The music each level plays while it is on: the house's, outdoors' (the school run, the shops, the
# park) or the party's.
OUTDOOR_LEVELS = (2, 5, 6, 7, 12, 13, 14, 15, 16)
PARTY_LEVELS = (17,)


def level_music(index):
    return music("Party" if index in PARTY_LEVELS else "Outdoor" if index in OUTDOOR_LEVELS else "House")


def level_id(index):
    return "level%02d" % index


def level_root(index, children=None, with_music=True):
    """The root of one level: inactive until the controller starts that level. It plays the level's
    music and shows the house's movable fixtures that the level leaves where they stand
    (day_world.fixtures)."""
    own = [c for c in (children or []) if c is not None]  # None: a thing that went to the player's hands
    return obj("Level%02d" % index, id=level_id(index), active=False,
               children=([level_music(index)] if with_music else []) + own + fixtures(index))


def all_levels():
    """"Levels" with every level's subtree, level 0 first. The things they carry are in CARRIED
    afterwards."""
    del CARRIED[:]
    roots = [importlib.import_module("main_scene_parts.levels.level%02d" % i).build() for i in range(COUNT)]
    for root in roots:
        carry_in_hand(root)
    return obj("Levels", children=roots)


def _walk(o):
    yield o
    for child in o.get("children", []):
        yield from _walk(child)


def carry_in_hand(root):
    """What a pick-up step hands to the player (the `BrushInHand` of a checkpoint with `b_Pick` or
    `b_bpick`) and a put-down step takes from them again (the `PickBrush`, or one of the `OffItems`, of
    a checkpoint with `b_Drop` or `b_bDrop`) is held in the hand in between: it gets a CarryAlong, so it
    follows the player's hand rather than floating where it was shown."""
    shown, taken = set(), set()
    for o in _walk(root):
        for c in o.get("components") or []:
            if c.get("type") != "DirectionCheckpoint":
                continue
            if (c.get("b_Pick") or c.get("b_bpick")) and isinstance(c.get("BrushInHand"), str):
                shown.add(c["BrushInHand"][1:])
            if c.get("b_Drop") or c.get("b_bDrop"):
                taken.update(r[1:] for r in [c.get("PickBrush"), *c.get("OffItems", [])] if isinstance(r, str))
    for o in _walk(root):
        if o.get("id") in shown & taken:
            o.setdefault("components", []).append({"type": "CarryAlong"})
