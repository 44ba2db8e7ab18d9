"""Pieces the level modules build their chains from: a dialogue, an action checkpoint, a prop."""
from day_world import piece, step_at
from scene_lib import obj, ref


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


def prop(name, id, centre, size, colour, active=True):
    """A small thing a level moves about: a box that does not block."""
    p = piece(name, centre, size, colour, solid=False)
    p["id"] = id
    if not active:
        p["active"] = False
    return p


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
