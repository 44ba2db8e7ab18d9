"""The people's clips, by keyframes on the shared skeleton (see skeleton.py for what each angle does).

A clip is a list of (time, pose) keys; a pose gives some joints an Euler rotation in degrees and may
move the hips ("lift": metres up or down from where they stand at rest, "hips_y": an absolute hip
height, "shift": metres along z and x). Joints a full-body clip does not name stay at rest; an
upper-body clip ("carry", "talk", "eat") animates only the upper body's joints, so it can play as a
layer over the legs' walk. Cycles are sampled from functions of their phase; every clip is LINEAR.

Looping clips end on their first pose. Each clip's loop flag is written to its glTF animation's
extras ({"loop": true|false}); a one-shot clip holds its last pose."""
import math

from modellib.skeleton import JOINTS, UPPER_BODY

# The top of a bed's mattress, a chair's or sofa's seat and a car seat, from the floor (the props use
# the same heights, so a sitting or lying person meets them).
BED_TOP = 0.5
SEAT_HEIGHT = 0.46
KID_SEAT_HEIGHT = 0.34


class Clip:
    def __init__(self, name, keys, loop, upper=False, joints=None):
        self.name, self.keys, self.loop, self.upper = name, keys, loop, upper or joints is not None
        self.joints = joints or (UPPER_BODY if upper else JOINTS)

    def duration(self):
        return self.keys[-1][0]

    def rotations(self):
        """(joint, times, [euler...]) for every joint the clip animates."""
        times = [t for t, _ in self.keys]
        out = []
        for j in self.joints:
            out.append((j, times, [tuple(float(a) for a in pose.get(j, (0.0, 0.0, 0.0))) for _, pose in self.keys]))
        return out

    def hips(self, rest):
        """(times, [translation...]) of the hips, or ([], []) for an upper-body clip."""
        if self.upper:
            return [], []
        times, values = [], []
        for t, pose in self.keys:
            y = pose["hips_y"] if "hips_y" in pose else rest[1] + pose.get("lift", 0.0)
            dx, dz = pose.get("shift", (0.0, 0.0))
            times.append(t)
            values.append((rest[0] + dx, y, rest[2] + dz))
        return times, values


def merge(*poses):
    """Later poses add their angles to earlier ones (hips fields: the later one wins)."""
    out = {}
    for p in poses:
        for k, v in p.items():
            if k in ("lift", "hips_y", "shift"):
                out[k] = v
            elif k in out:
                out[k] = tuple(a + b for a, b in zip(out[k], v))
            else:
                out[k] = tuple(v)
    return out


def cycle(name, period, fn, steps=8, upper=False):
    """A looping clip sampled at `steps` even phases of `fn(phase in radians) -> pose`."""
    keys = [(period * i / steps, fn(2 * math.pi * i / steps)) for i in range(steps)]
    keys.append((period, fn(0.0)))
    return Clip(name, keys, True, upper)


def once(name, keys, upper=False):
    return Clip(name, keys, False, upper)


def hold(name, pose, period=3.0, breathe=1.5, upper=False):
    """A still pose that breathes (the chest rises a little)."""
    return cycle(name, period, lambda p: merge(pose, {"Chest": (-breathe * math.sin(p), 0, 0),
                                                      "Head": (breathe * 0.6 * math.sin(p + 1), 0, 0)}),
                 steps=4, upper=upper)


# Poses ---------------------------------------------------------------------------------------------
REST_ARMS = {"UpperArm.L": (0, 0, 5), "UpperArm.R": (0, 0, -5), "LowerArm.L": (-8, 0, 0), "LowerArm.R": (-8, 0, 0)}
CARRY_ARMS = {"UpperArm.L": (-28, 0, 8), "UpperArm.R": (-28, 0, -8), "LowerArm.L": (-62, 0, 0),
              "LowerArm.R": (-62, 0, 0), "Hand.L": (0, 0, -10), "Hand.R": (0, 0, 10), "Chest": (-3, 0, 0)}
BASKET_ARMS = {"UpperArm.L": (-14, 0, 14), "UpperArm.R": (-14, 0, -14), "LowerArm.L": (-72, -20, 0),
               "LowerArm.R": (-72, 20, 0), "Chest": (-4, 0, 0)}
REACH_DOWN = {"Spine": (28, 0, 0), "Chest": (14, 0, 0), "Neck": (8, 0, 0), "UpperArm.L": (-55, 0, 6),
              "UpperArm.R": (-55, 0, -6), "LowerArm.L": (-12, 0, 0), "LowerArm.R": (-12, 0, 0)}
WHEEL_ARMS = {"UpperArm.L": (-48, 0, 4), "UpperArm.R": (-48, 0, -4), "LowerArm.L": (-42, 0, 0),
              "LowerArm.R": (-42, 0, 0)}
LAP_ARMS = {"UpperArm.L": (-22, 0, 6), "UpperArm.R": (-22, 0, -6), "LowerArm.L": (-52, 0, 0),
            "LowerArm.R": (-52, 0, 0)}


def seated_legs(seat_lift):
    return {"lift": seat_lift, "UpperLeg.L": (-88, 0, 3), "UpperLeg.R": (-88, 0, -3), "LowerLeg.L": (86, 0, 0),
            "LowerLeg.R": (86, 0, 0), "Foot.L": (2, 0, 0), "Foot.R": (2, 0, 0), "Spine": (-4, 0, 0)}


def make(name, build):
    """The clip called `name` for a body of `build`."""
    return _CLIPS[name](build)


def names():
    return sorted(_CLIPS)


def _dims(build):
    p = build.joints()
    hip = p["Hips"][1]
    knee = p["LowerLeg.L"][1]
    drop = hip - p["UpperLeg.L"][1]
    seat = knee + drop + build.leg * 0.6  # the thighs lie level on the seat
    return hip, seat - hip, build.height / 1.75


def _walk(build, period=1.05, legs=26.0, knee=38.0, arms=20.0, bob=0.02, lean=4.0, name="walk"):
    _, _, s = _dims(build)

    def pose(p):
        sp, cp = math.sin(p), math.cos(p)
        return {
            "lift": -0.01 * s + bob * s * math.cos(2 * p),
            "Hips": (0, 5 * sp, 0), "Spine": (lean, 0, 0), "Chest": (0, -8 * sp, 0), "Head": (-lean * 0.5, 3 * sp, 0),
            "UpperLeg.L": (-legs * sp, 0, 0), "UpperLeg.R": (legs * sp, 0, 0),
            "LowerLeg.L": (6 + knee * max(0.0, cp), 0, 0), "LowerLeg.R": (6 + knee * max(0.0, -cp), 0, 0),
            "Foot.L": (legs * 0.35 * sp - 4 * max(0.0, cp), 0, 0), "Foot.R": (-legs * 0.35 * sp - 4 * max(0.0, -cp), 0, 0),
            "UpperArm.L": (arms * sp, 0, 6), "UpperArm.R": (-arms * sp, 0, -6),
            "LowerArm.L": (-12 - arms * 0.6 * max(0.0, -sp), 0, 0), "LowerArm.R": (-12 - arms * 0.6 * max(0.0, sp), 0, 0),
        }
    return cycle(name, period, pose)


def _run(build, name="run"):
    _, _, s = _dims(build)

    def pose(p):
        sp, cp = math.sin(p), math.cos(p)
        return {
            "lift": 0.01 * s + 0.04 * s * math.cos(2 * p),
            "Hips": (0, 8 * sp, 0), "Spine": (12, 0, 0), "Chest": (0, -12 * sp, 0), "Head": (-8, 0, 0),
            "UpperLeg.L": (-48 * sp - 10, 0, 0), "UpperLeg.R": (48 * sp - 10, 0, 0),
            "LowerLeg.L": (20 + 75 * max(0.0, cp), 0, 0), "LowerLeg.R": (20 + 75 * max(0.0, -cp), 0, 0),
            "Foot.L": (15 * sp, 0, 0), "Foot.R": (-15 * sp, 0, 0),
            "UpperArm.L": (42 * sp, 0, 10), "UpperArm.R": (-42 * sp, 0, -10),
            "LowerArm.L": (-75, 0, 0), "LowerArm.R": (-75, 0, 0),
        }
    return cycle(name, 0.66, pose)


def _idle(build, name="idle"):
    _, _, s = _dims(build)

    def pose(p):
        return merge(REST_ARMS, {"lift": -0.004 * s * (1 - math.cos(p)), "Chest": (-2 * math.sin(p), 0, 0),
                                 "Head": (1.5 * math.sin(p + 1), 5 * math.sin(p), 0),
                                 "UpperArm.L": (0, 0, 1.5 * math.sin(p)), "UpperArm.R": (0, 0, -1.5 * math.sin(p)),
                                 "Hips": (0, 0, 1.5 * math.sin(p)), "UpperLeg.L": (0, 0, -1.5 * math.sin(p)),
                                 "UpperLeg.R": (0, 0, -1.5 * math.sin(p))})
    return cycle(name, 3.2, pose, steps=6)


def _look(build):
    """The player's standing clip: only the head looks about, so that a chore's pose played beside it
    (on the same animation layer) shows whole, and standing still is the body's rest stance."""
    def pose(p):
        return {"Neck": (2 * math.sin(p), 6 * math.sin(p), 0), "Head": (3 * math.sin(2 * p + 1), 10 * math.sin(p), 0)}
    return Clip("idle", [(4.0 * i / 8, pose(2 * math.pi * i / 8)) for i in range(8)] + [(4.0, pose(0.0))], True,
                joints=["Neck", "Head"])


def _sit_pose(build, arms=LAP_ARMS):
    _, lift, _ = _dims(build)
    return merge(seated_legs(lift), arms)


def _sit_down(build, name):
    _, lift, _ = _dims(build)
    mid = merge({"lift": lift * 0.55, "Spine": (26, 0, 0), "Head": (-10, 0, 0), "UpperLeg.L": (-55, 0, 3),
                 "UpperLeg.R": (-55, 0, -3), "LowerLeg.L": (70, 0, 0), "LowerLeg.R": (70, 0, 0),
                 "Foot.L": (-15, 0, 0), "Foot.R": (-15, 0, 0)},
                {"UpperArm.L": (-35, 0, 8), "UpperArm.R": (-35, 0, -8), "LowerArm.L": (-20, 0, 0),
                 "LowerArm.R": (-20, 0, 0)})
    return once(name, [(0.0, REST_ARMS), (0.45, mid), (0.9, _sit_pose(build))])


def _stand_up(build, name):
    c = _sit_down(build, name)
    keys = c.keys
    return once(name, [(keys[-1][0] - t, pose) for t, pose in reversed(keys)])


def _pick(build, name, end_arms, crouch=True, upper=False):
    _, _, s = _dims(build)
    low = dict(REACH_DOWN)
    if crouch:
        low.update({"lift": -0.22 * s, "UpperLeg.L": (-62, 0, 4), "UpperLeg.R": (-62, 0, -4), "LowerLeg.L": (95, 0, 0),
                    "LowerLeg.R": (95, 0, 0), "Foot.L": (-33, 0, 0), "Foot.R": (-33, 0, 0), "Spine": (38, 0, 0)})
    if upper:
        low = {k: v for k, v in low.items() if k in UPPER_BODY}
    return once(name, [(0.0, REST_ARMS if name != "PutDown" else end_arms[0]), (0.45, low), (0.6, low),
                       (1.1, end_arms[1])], upper=upper)


def _kick(build):
    return once("Kick", [
        (0.0, REST_ARMS),
        (0.3, merge(REST_ARMS, {"UpperLeg.R": (28, 0, 0), "LowerLeg.R": (70, 0, 0), "UpperLeg.L": (-6, 0, 0),
                                "LowerLeg.L": (12, 0, 0), "Spine": (8, 0, 0), "UpperArm.L": (-30, 0, 25),
                                "UpperArm.R": (25, 0, -20), "lift": -0.02})),
        (0.5, merge(REST_ARMS, {"UpperLeg.R": (-72, 0, 0), "LowerLeg.R": (8, 0, 0), "Foot.R": (25, 0, 0),
                                "UpperLeg.L": (-4, 0, 0), "LowerLeg.L": (14, 0, 0), "Spine": (-10, 0, 0),
                                "UpperArm.L": (30, 0, 30), "UpperArm.R": (-40, 0, -25)})),
        (0.75, merge(REST_ARMS, {"UpperLeg.R": (-30, 0, 0), "LowerLeg.R": (30, 0, 0), "Spine": (-3, 0, 0)})),
        (1.1, REST_ARMS),
    ])


def _cheer(build):
    _, _, s = _dims(build)

    def pose(p):
        up = max(0.0, math.sin(p))
        return {"lift": 0.08 * s * up, "UpperArm.L": (-10, 0, 150 + 15 * math.sin(2 * p)),
                "UpperArm.R": (-10, 0, -150 - 15 * math.sin(2 * p)), "LowerArm.L": (-15, 0, 0),
                "LowerArm.R": (-15, 0, 0), "Hand.L": (0, 0, 10), "Hand.R": (0, 0, -10),
                "Head": (-12, 0, 0), "Spine": (-6, 0, 0), "UpperLeg.L": (-20 * (1 - up), 0, 3),
                "UpperLeg.R": (-20 * (1 - up), 0, -3), "LowerLeg.L": (40 * (1 - up), 0, 0),
                "LowerLeg.R": (40 * (1 - up), 0, 0), "Foot.L": (-20 * (1 - up), 0, 0), "Foot.R": (-20 * (1 - up), 0, 0)}
    return cycle("Cheer", 0.9, pose)


def _dance(build):
    _, _, s = _dims(build)

    def pose(p):
        sp, s2 = math.sin(p), math.sin(2 * p)
        bounce = 0.5 + 0.5 * math.cos(2 * p)
        return {"lift": -0.04 * s * bounce, "shift": (0.04 * s * sp, 0.0), "Hips": (0, 12 * sp, -6 * sp),
                "Spine": (0, 0, 8 * sp), "Chest": (0, -10 * sp, 4 * sp), "Head": (0, 10 * sp, -6 * sp),
                "UpperArm.L": (-40 - 30 * sp, 0, 60 + 40 * s2), "UpperArm.R": (-40 + 30 * sp, 0, -60 + 40 * s2),
                "LowerArm.L": (-70, 0, 0), "LowerArm.R": (-70, 0, 0),
                "UpperLeg.L": (-25 * bounce, 0, 4), "UpperLeg.R": (-25 * bounce, 0, -4),
                "LowerLeg.L": (45 * bounce, 0, 0), "LowerLeg.R": (45 * bounce, 0, 0),
                "Foot.L": (-20 * bounce, 0, 0), "Foot.R": (-20 * bounce, 0, 0)}
    return cycle("Dance", 1.6, pose, steps=8)


def _talk(build):
    return Clip("Talk", [
        (0.0, {"UpperArm.R": (-14, 0, -8), "LowerArm.R": (-48, 0, 0), "UpperArm.L": (-8, 0, 6), "LowerArm.L": (-28, 0, 0)}),
        (0.6, {"UpperArm.R": (-30, 0, -22), "LowerArm.R": (-82, 15, 0), "Hand.R": (0, 0, -25),
               "UpperArm.L": (-8, 0, 6), "LowerArm.L": (-30, 0, 0), "Head": (6, 8, 0), "Chest": (0, 6, 0)}),
        (1.2, {"UpperArm.R": (-16, 0, -8), "LowerArm.R": (-58, 0, 0), "UpperArm.L": (-26, 0, 20),
               "LowerArm.L": (-76, -15, 0), "Hand.L": (0, 0, 25), "Head": (-3, -7, 0), "Chest": (0, -5, 0)}),
        (1.8, {"UpperArm.R": (-24, 0, -14), "LowerArm.R": (-72, 0, 0), "UpperArm.L": (-12, 0, 8),
               "LowerArm.L": (-40, 0, 0), "Head": (5, 2, 0)}),
        (2.4, {"UpperArm.R": (-14, 0, -8), "LowerArm.R": (-48, 0, 0), "UpperArm.L": (-8, 0, 6), "LowerArm.L": (-28, 0, 0)}),
    ], True, upper=True)


def _hand_to_mouth(name, period, wiggle, build):
    def pose(p):
        # the upper arm forward and turned in (Y), the forearm folded up: the hand at the mouth
        return {"UpperArm.R": (-54, 57 + 0.4 * wiggle * math.sin(4 * p), 0), "LowerArm.R": (-132, 0, 0),
                "Hand.R": (0, 0, 12 * math.sin(4 * p)), "Head": (4, 0, 0), "UpperArm.L": (-6, 0, 5),
                "LowerArm.L": (-20, 0, 0)}
    return cycle(name, period, pose, steps=8, upper=True)


def _eat(build):
    rest = {"UpperArm.R": (-22, 0, 6), "LowerArm.R": (-62, 0, 0), "UpperArm.L": (-20, 0, 4), "LowerArm.L": (-58, 0, 0)}
    mouth = {"UpperArm.R": (-54, 57, 0), "LowerArm.R": (-128, 0, 0), "Hand.R": (-10, 0, 0), "Head": (8, 0, 0),
             "UpperArm.L": (-20, 0, 4), "LowerArm.L": (-58, 0, 0)}
    return Clip("Eating", [(0.0, rest), (0.5, mouth), (0.8, mouth), (1.4, rest)], True, upper=True)


def _sweep(build):
    def pose(p):
        sp = math.sin(p)
        return {"Spine": (16, 0, 0), "Chest": (6, 22 * sp, 0), "Head": (10, -14 * sp, 0),
                "UpperArm.L": (-34 - 8 * sp, 0, -14), "LowerArm.L": (-34, 0, 0),
                "UpperArm.R": (-20 + 10 * sp, 0, 16), "LowerArm.R": (-44, 0, 0),
                "UpperLeg.L": (-10, 0, 4), "UpperLeg.R": (-4, 0, -4), "LowerLeg.L": (14, 0, 0),
                "LowerLeg.R": (8, 0, 0), "Foot.L": (-4, 0, 0), "Foot.R": (-4, 0, 0), "lift": -0.015}
    return cycle("Sweep", 1.2, pose, steps=8)


def _water(build):
    def pose(p):
        tilt = 0.5 + 0.5 * math.sin(p)
        return {"Spine": (10, 0, 0), "Head": (16, 0, 0), "UpperArm.R": (-46, 0, -6), "LowerArm.R": (-28, 0, 0),
                "Hand.R": (15 + 30 * tilt, 0, 0), "UpperArm.L": (-4, 0, 6), "LowerArm.L": (-15, 0, 0)}
    return cycle("Water", 2.4, pose, steps=6, upper=True)


def _cook(build):
    def pose(p):
        return {"UpperArm.R": (-30, 0, -8 + 8 * math.sin(p)), "LowerArm.R": (-72, 18 * math.cos(p), 0),
                "UpperArm.L": (-24, 0, 8), "LowerArm.L": (-70, 0, 0), "Spine": (6, 0, 0), "Head": (14, 0, 0)}
    return cycle("Cook", 1.0, pose, steps=8, upper=True)


def _clap(build):
    def pose(p):
        c = 0.5 + 0.5 * math.cos(p)
        return {"UpperArm.L": (-42, 0, -6 + 12 * c), "UpperArm.R": (-42, 0, 6 - 12 * c), "LowerArm.L": (-70, -30 + 20 * c, 0),
                "LowerArm.R": (-70, 30 - 20 * c, 0), "Head": (-4, 0, 0)}
    return cycle("Clap", 0.5, pose, steps=4, upper=True)


def _wave(build):
    def pose(p):
        return {"UpperArm.R": (-10, 0, -140), "LowerArm.R": (0, 0, -25 * math.sin(p)), "Hand.R": (0, 0, -10 * math.sin(p)),
                "UpperArm.L": (0, 0, 5), "LowerArm.L": (-10, 0, 0), "Head": (-4, 4, 0)}
    return cycle("Wave", 1.0, pose, steps=8, upper=True)


def _lying(build):
    return {"hips_y": BED_TOP + build.depth, "Hips": (-90, 0, 0), "Neck": (18, 0, 0), "Head": (10, 0, 0),
            "UpperArm.L": (0, 0, 12), "UpperArm.R": (0, 0, -12), "LowerArm.L": (-20, 0, 0), "LowerArm.R": (-20, 0, 0),
            "UpperLeg.L": (-2, 0, 2), "UpperLeg.R": (-2, 0, -2), "LowerLeg.L": (4, 0, 0), "LowerLeg.R": (4, 0, 0),
            "Foot.L": (35, 0, 0), "Foot.R": (35, 0, 0)}


def _in_bed(build):
    """Sitting up in bed, the legs straight along the mattress."""
    return {"hips_y": BED_TOP + build.leg * 0.9, "Spine": (-2, 0, 0), "UpperLeg.L": (-88, 0, 3),
            "UpperLeg.R": (-88, 0, -3), "Foot.L": (30, 0, 0), "Foot.R": (30, 0, 0), **LAP_ARMS}


def _sleep(build):
    lying = _lying(build)
    return cycle("Sleep", 4.0, lambda p: merge(lying, {"Chest": (-3 * math.sin(p), 0, 0)}), steps=4)


def _wake(build):
    lying, sitting = _lying(build), _in_bed(build)
    half = merge(_in_bed(build), {"hips_y": (lying["hips_y"] + sitting["hips_y"]) / 2, "Hips": (-45, 0, 0),
                                  "UpperLeg.L": (45, 0, 0), "UpperLeg.R": (45, 0, 0), "Spine": (10, 0, 0)})
    stretch = merge(sitting, {"UpperArm.L": (0, 0, 135), "UpperArm.R": (0, 0, -135), "LowerArm.L": (20, 0, 0),
                              "LowerArm.R": (20, 0, 0), "Head": (-15, 0, 0), "Chest": (-8, 0, 0)})
    return once("Wake", [(0.0, lying), (0.7, half), (1.3, sitting), (1.9, stretch), (2.4, stretch), (3.0, sitting)])


# How far the hips go from the middle of the bed to where a kid stands up beside it, turned to face
# that side (their left, +X): the scene stands the kid who is up where this leaves them.
GET_UP_SHIFT = 0.68


def _get_up(build):
    """From sitting up in bed to standing beside it: a turn to the left with the legs still on the
    mattress, the legs over the edge sitting on it, feet to the floor leaning forward, and up, ending
    GET_UP_SHIFT to the left of where they sat, facing that way."""
    _, _, s = _dims(build)
    sitting = _in_bed(build)
    edge_y = sitting["hips_y"]
    turning = merge(sitting, {"Hips": (0, 45, 0), "shift": (0.12, 0.0), "UpperLeg.L": (8, 0, 0),
                              "UpperLeg.R": (8, 0, 0)})
    on_edge = {"hips_y": edge_y, "Hips": (0, 90, 0), "shift": (0.38, 0.0), "Spine": (6, 0, 0),
               "UpperLeg.L": (-82, 0, 3), "UpperLeg.R": (-82, 0, -3), "LowerLeg.L": (78, 0, 0),
               "LowerLeg.R": (78, 0, 0), "UpperArm.L": (-10, 0, 16), "UpperArm.R": (-10, 0, -16),
               "LowerArm.L": (-10, 0, 0), "LowerArm.R": (-10, 0, 0)}
    push = {"lift": -0.14 * s, "Hips": (0, 90, 0), "shift": (0.56, 0.0), "Spine": (32, 0, 0), "Head": (-12, 0, 0),
            "UpperLeg.L": (-50, 0, 3), "UpperLeg.R": (-50, 0, -3), "LowerLeg.L": (70, 0, 0),
            "LowerLeg.R": (70, 0, 0), "Foot.L": (-18, 0, 0), "Foot.R": (-18, 0, 0),
            "UpperArm.L": (-35, 0, 8), "UpperArm.R": (-35, 0, -8), "LowerArm.L": (-20, 0, 0),
            "LowerArm.R": (-20, 0, 0)}
    up = merge(REST_ARMS, {"Hips": (0, 90, 0), "shift": (GET_UP_SHIFT, 0.0)})
    return once("GetUp", [(0.0, sitting), (0.6, turning), (1.2, on_edge), (1.9, push), (2.5, up)])


def _car(build, name, getting_in):
    _, lift, _ = _dims(build)
    seated = _sit_pose(build, WHEEL_ARMS)
    duck = merge({"lift": lift * 0.5, "shift": (0.0, -0.1), "Spine": (34, 0, 0), "Head": (18, 0, 0),
                  "UpperLeg.L": (-70, 0, 10), "LowerLeg.L": (80, 0, 0), "UpperLeg.R": (-30, 0, -3),
                  "LowerLeg.R": (45, 0, 0), "Hips": (0, 20 if getting_in else -20, 0)},
                 {"UpperArm.L": (-40, 0, 10), "UpperArm.R": (-30, 0, -10), "LowerArm.L": (-30, 0, 0),
                  "LowerArm.R": (-30, 0, 0)})
    keys = [(0.0, REST_ARMS), (0.6, duck), (1.3, seated)]
    if not getting_in:
        keys = [(1.3 - t, pose) for t, pose in reversed(keys)]
    return once(name, keys)


def _drive(build):
    seated = _sit_pose(build, WHEEL_ARMS)
    return cycle("Drive", 2.4, lambda p: merge(seated, {"Chest": (0, 4 * math.sin(p), 0), "Head": (0, 6 * math.sin(p), 0)}),
                 steps=4)


def _jump(build):
    _, _, s = _dims(build)
    crouch = merge(REST_ARMS, {"lift": -0.1 * s, "UpperLeg.L": (-34, 0, 3), "UpperLeg.R": (-34, 0, -3),
                               "LowerLeg.L": (60, 0, 0), "LowerLeg.R": (60, 0, 0), "Foot.L": (-26, 0, 0),
                               "Foot.R": (-26, 0, 0), "Spine": (14, 0, 0), "UpperArm.L": (30, 0, 8),
                               "UpperArm.R": (30, 0, -8)})
    air = {"UpperLeg.L": (-40, 0, 4), "UpperLeg.R": (-20, 0, -4), "LowerLeg.L": (60, 0, 0), "LowerLeg.R": (40, 0, 0),
           "UpperArm.L": (-30, 0, 60), "UpperArm.R": (-30, 0, -60), "LowerArm.L": (-30, 0, 0), "LowerArm.R": (-30, 0, 0),
           "Spine": (-6, 0, 0)}
    return once("jump", [(0.0, REST_ARMS), (0.15, crouch), (0.4, air), (0.65, crouch), (0.85, REST_ARMS)])


def _die(build):
    ground = merge(_lying(build), {"hips_y": build.depth * 1.1, "UpperArm.L": (0, 0, 60), "UpperArm.R": (0, 0, -60),
                                   "Foot.L": (20, 0, 0), "Foot.R": (20, 0, 0)})
    fall = merge(REST_ARMS, {"lift": -0.3, "Hips": (-40, 0, 0), "UpperLeg.L": (-40, 0, 0), "UpperLeg.R": (-30, 0, 0),
                             "LowerLeg.L": (50, 0, 0), "LowerLeg.R": (40, 0, 0), "UpperArm.L": (-40, 0, 40),
                             "UpperArm.R": (-40, 0, -40)})
    return once("die", [(0.0, REST_ARMS), (0.5, fall), (1.0, ground)])


_CLIPS = {
    "idle": _look,
    "Idle": lambda b: _idle(b, "Idle"),
    "walk": lambda b: _walk(b, name="walk"),
    "Walk": lambda b: _walk(b, name="Walk"),
    "run": lambda b: _run(b, "run"),
    "Run": lambda b: _run(b, "Run"),
    "jump": _jump,
    "die": _die,
    "Sit": lambda b: hold("Sit", _sit_pose(b)),
    "Sitt": lambda b: _sit_down(b, "Sitt"),
    "SitDown": lambda b: _sit_down(b, "SitDown"),
    "StandUp": lambda b: _stand_up(b, "StandUp"),
    "TrayPick": lambda b: _pick(b, "TrayPick", (CARRY_ARMS, CARRY_ARMS), crouch=False, upper=True),
    "BasketPick": lambda b: _pick(b, "BasketPick", (BASKET_ARMS, BASKET_ARMS), crouch=False, upper=True),
    "PickUp": lambda b: _pick(b, "PickUp", (REST_ARMS, CARRY_ARMS)),
    "PutDown": lambda b: _pick(b, "PutDown", (CARRY_ARMS, REST_ARMS)),
    "Carry": lambda b: hold("Carry", CARRY_ARMS, period=1.0, breathe=1.0, upper=True),
    "Talk": _talk,
    "Brush": lambda b: _hand_to_mouth("Brush", 2.0, 14, b),
    "Eating": _eat,
    "Sweep": _sweep,
    "Water": _water,
    "Cook": _cook,
    "Kick": _kick,
    "Cheer": _cheer,
    "Dance": _dance,
    "Clap": _clap,
    "Wave": _wave,
    "Sleep": _sleep,
    "Wake": _wake,
    "SitInBed": lambda b: hold("SitInBed", _in_bed(b)),
    "GetUp": _get_up,
    "CarIn": lambda b: _car(b, "CarIn", True),
    "CarOut": lambda b: _car(b, "CarOut", False),
    "Drive": _drive,
}
