"""Pieces the level modules build their chains from: a dialogue, an action checkpoint, a prop."""
from day_world import model, piece, step_at
from main_scene_parts.levels import CARRIED
from scene_lib import comp, obj, ref


def talk(lines, next_id=None, animation="Talk"):
    """A dialogue checkpoint reading `lines` in the level's dialogue panel; without `next_id` its last
    line completes the level."""
    step = {"type": "PickCheckPoint", "GameManage": ref("gm"),
            "dialogue": [{"DialogueStatment": line} for line in lines],
            "DialoguePanel": ref("dialoguepanel"), "DialogueText": ref("dialoguetext"),
            "AnimationPlay": animation, "positionset": True}
    if next_id:
        step["NectCheckPoint"] = ref(next_id)
    return step


def checkpoint(next_id=None, button=True, **fields):
    """A DirectionCheckpoint lighting `next_id`; with `button` its task waits for the action button."""
    step = {"type": "DirectionCheckpoint", "GM": ref("gm")}
    if next_id:
        step["NextParticle"] = ref(next_id)
    if button:
        step["ActionButton"] = ref("actionbutton")
    for key, value in fields.items():
        step[key] = ref(value[1:]) if isinstance(value, str) and value.startswith("#") else value
    return step


# The models the levels' things are drawn with, by the thing's name (a thing named here needs no
# file of its own); a name not here is drawn as its box.
THINGS = {
    "Tray": "Tray", "TrayOnTable": "Tray", "Toast": "Lunch", "Snack": "Lunch", "SnackOnDesk": "Lunch",
    "LunchOnTable": "Lunch", "Pasta": "Pasta", "StoolAway": "Stool", "StoolUnderShelf": "Stool",
    "Milk": "Milk", "Apples": "Apples", "BagsOnTill": "ShoppingBags", "BagsInBoot": "ShoppingBags",
    "BagsInDriveway": "ShoppingBags", "BagsOnCounter": "ShoppingBags", "Cushion": "Cushion", "Book": "Book",
    "CakeInHand": "Cake", "CakeOnTable": "Cake", "MusicBox": "MusicBox", "PlatesOnTable": "PlateStack",
    "CupsOnFloor": "Cups", "DishesBySink": "Dishes", "Pan": "Pan", "Lights": "Bunting",
}
for _i in range(8):
    THINGS["Balloon%d" % (_i + 1)] = "Balloons"


def prop(name, id, centre, size, colour, active=True, file=None, yaw=0.0):
    """A small thing a level moves about, that does not block: the model `file` (or the one THINGS
    gives its name) standing on the bottom of the box `centre`, `size` gives; else the box itself,
    in `colour`."""
    file = file or THINGS.get(name)
    if file:
        return model(name, file, (centre[0], centre[1] - size[1] / 2.0, centre[2]), yaw, id=id, active=active)
    p = piece(name, centre, size, colour, solid=False)
    p["id"] = id
    if not active:
        p["active"] = False
    return p


# Where a thing held in both hands sits, from the player's feet: at the hands of the carrying pose;
# a basket is held lower, in both arms; bags hang from the hands.
IN_HANDS = (0.0, 1.08, 0.42)
IN_ARMS = (0.0, 0.72, 0.36)
BAGS_IN_HANDS = (0.0, 0.6, 0.42)
# The right hand ("Hand.R") from the player's feet in the carrying pose ("TrayPick", its arms held
# forward), in the player's axes: a carried thing rides on that joint this far from where it sits.
HAND_R_CARRYING = (0.236, 1.082, 0.469)


def carried(name, id, file, at=IN_HANDS, yaw=0.0):
    """A thing the player carries: it goes into the first player's hands (main_scene_parts.world),
    off until the level's step swaps it in, and rides on their right hand's joint (CarryAlong) from
    there, held at `at` while the arms are in the carrying pose; the level keeps only its id."""
    offset = [round(a - h, 4) for a, h in zip(at, HAND_R_CARRYING)]
    CARRIED.append(model(name, file, at, yaw, id=id, active=False, components=[
        {"type": "CarryAlong", "offset": offset, **({"turn": [0.0, yaw, 0.0]} if yaw else {})}]))
    return None  # the level root leaves it out


def spot_marker(name, id, at, yaw=0.0):
    """An empty object a checkpoint turns or places the player by."""
    return obj(name, id=id, pos=list(at), rot=[0.0, yaw, 0.0] if yaw else None)


def drop_off(name, id, where, tag, size=(6.0, 3.0, 6.0)):
    """Where a drive ends: a marker tagged "Parti1" or "Parti2" that the car's Carrigger reacts to. The
    driver gets out at the controller's drop-off point (0 at the market for "Parti1", 1 beside the bay at
    home for "Parti2") and the level is done; a "Parti2" marker goes with the exit, a "Parti1" one stays
    with its particles stopped."""
    marker = step_at(name, id, where, [], size=size)
    marker["tag"] = tag
    return marker


def walk_to(o, destination, speed):
    """Makes a figure walk (or run) along the navmesh to `destination` (a reference to a spot object) as
    soon as it is shown, at `speed` m/s, and stay there."""
    o.setdefault("components", []).extend([
        {"type": "NavAgent", "speed": speed, "acceleration": 8.0, "angularSpeed": 360.0},
        {"type": "Patrol", "points": [destination]},
    ])
    return o


def ride_in(o, car, offset):
    """Seats a figure in the car: it rides along at `offset` (metres, in the car's own axes)."""
    o.setdefault("components", []).append({"type": "CarryAlong", "carrier": car, "offset": list(offset)})
    return o
