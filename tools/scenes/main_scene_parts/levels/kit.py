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


def carried(name, id, file, at=IN_HANDS, yaw=0.0):
    """A thing the player carries: it goes into the first player's hands (main_scene_parts.world),
    off until the level's step swaps it in; the level keeps only its id."""
    CARRIED.append(model(name, file, at, yaw, id=id, active=False))
    return None  # the level root leaves it out


def spot_marker(name, id, at, yaw=0.0):
    """An empty object a checkpoint turns or places the player by."""
    return obj(name, id=id, pos=list(at), rot=[0.0, yaw, 0.0] if yaw else None)


def park_bay(name, id, where, size=(4.0, 3.0, 6.0)):
    """A parking bay that wins the level when the car stops in it: a step (trigger volume, particle
    marker) with a TriggerScript. When the bay lights, it switches on the car's parking sensor, the
    object tagged "Player" that the bay waits for, so the sensor is live only for the drive to a bay."""
    bay = step_at(name, id, where, [comp("TriggerScript")], size=size)
    bay["children"] = [obj("SensorOn", components=[comp("OnObjectTime", NextObject=ref("carsensor"), Time=0.0)])]
    return bay
