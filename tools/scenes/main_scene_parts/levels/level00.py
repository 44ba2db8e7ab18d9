"""Level 0's objects, under its root "Levels/Level00": morning. The parent walks into the kids' room
and wakes each kid with a few words at their bed; the second kid's last line completes the level."""
from day_world import person, step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import talk
from scene_lib import comp, obj, ref


# The kids' clip "GetUp" (tools/models) takes them from sitting up in the middle of the bed to standing
# this far to their left (+X of the world: they lie turned round) beside it, facing out, in this long.
GET_UP_SHIFT = 0.68
GET_UP_SECONDS = 2.5


def kid(name, id, bed_x, height, wake_dx):
    """A kid asleep in bed, who sits up when the parent comes to the bed's side (sleeper), and the same
    kid up, standing beside the bed where climbing out of it leaves them."""
    asleep = sleeper(name + "Asleep", id + "_asleep", bed_x, height, wake_dx)
    awake = person(name, id, [bed_x + GET_UP_SHIFT, 0.0, 6.8], height=height, yaw=90.0)
    awake["active"] = False
    return asleep, awake


def wake(name, id, bed, lines, next_id, kid_pair):
    """The talk at a bed, and a watcher that gets the kid up once the talk is done (its step gone): they
    climb out of bed, and the kid up stands in where the climb ends."""
    asleep, awake = kid_pair
    watcher = obj(name + "Watcher", components=[{"type": "ShowWhenGone", "gone": ref(id), "show": ref(awake["id"]),
                                                 "hide": ref(asleep["id"]), "play": "GetUp",
                                                 "after": GET_UP_SECONDS + 0.1}])
    return [step_at(name, id, bed, [talk(lines, next_id=next_id)], yaw=-90.0), asleep, awake, watcher]


def build():
    return level_root(0, children=[
        # Into the kids' room: the marker only lights the first bed.
        step_at("KidsRoom", "l00_kidsroom", "kids_room",
                [{"type": "DirectionCheckpoint", "NextParticle": ref("l00_wake1"), "GM": ref("gm")}], active=True,
                size=(2.0, 2.0, 2.0)),
        *wake("WakeKid1", "l00_wake1", "kids_bed_1", [
            "Mum: Good morning, sleepyhead! Time to get up.",
            "Ben: Five more minutes...",
            "Mum: The bus won't wait. Up you get!",
        ], "l00_wake2", kid("Kid1", "l00_kid1", -9.1, 1.1, -0.4)),
        *wake("WakeKid2", "l00_wake2", "kids_bed_2", [
            "Mum: Rise and shine! Breakfast is nearly ready.",
            "Lily: Is it pancakes?",
            "Mum: Get dressed and come and see.",
        ], None, kid("Kid2", "l00_kid2", -5.6, 1.0, -0.6)),
    ])


def sleeper(name, id, x, height, wake_dx):
    """A kid asleep in the bed at (x, 6.8). They wake and sit up when the parent comes to the bed's side
    (a door opener's volume, its bool "Open" their eyes opening), a little towards the spot the parent
    talks from (`wake_dx`, in the kid's own axes: they lie with their head to +Z, turned round)."""
    return person(name, id, [x, 0.0, 6.8], height=height, yaw=180.0, components=[
        comp("StateAnimator", states=["Sleep", "Wake", "SitInBed", "GetUp"], defaultState="Sleep",
             transitions=[{"from": "Sleep", "to": "Wake", "when": "Open"},
                          {"from": "Wake", "to": "SitInBed", "after": 3.0}])], children=[
        obj("WakeUp", components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [3.4, 2.0, 3.0], "center": [wake_dx, 1.0, 0.0]},
            {"type": "OnOffEnv", "OpenDoor": True}])])
