"""Pieces the level modules build their chains from: a dialogue, an action checkpoint, a prop."""
from day_world import piece, step_at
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


def park_bay(name, id, where, size=(4.0, 3.0, 6.0)):
    """A parking bay that wins the level when the car stops in it: a step (trigger volume, particle
    marker) with a TriggerScript. When the bay lights, it switches on the car's parking sensor, the
    object tagged "Player" that the bay waits for, so the sensor is live only for the drive to a bay."""
    bay = step_at(name, id, where, [comp("TriggerScript")], size=size)
    bay["children"] = [obj("SensorOn", components=[comp("OnObjectTime", NextObject=ref("carsensor"), Time=0.0)])]
    return bay
