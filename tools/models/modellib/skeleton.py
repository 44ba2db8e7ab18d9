"""The one skeleton every person shares: 17 joints, Y up, +Z forward (the person's front), +X their
left, metres, feet on y = 0 at rest. At rest every joint is unrotated (arms hanging down, legs
straight), so a clip's Euler angles read the same on every joint:

  X  pitch: + bends the spine and head forward and the knees back; - swings an arm or a leg forward
  Y  turn:  + turns towards the person's left
  Z  roll:  + lifts a left arm or leg outward (a right one inward)

A Build is the body's proportions; its joint positions make the skeleton of one person. Kids use the
same joints with a smaller build."""

JOINTS = ["Hips", "Spine", "Chest", "Neck", "Head",
          "UpperArm.L", "LowerArm.L", "Hand.L", "UpperArm.R", "LowerArm.R", "Hand.R",
          "UpperLeg.L", "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R"]

PARENT = {"Hips": None, "Spine": "Hips", "Chest": "Spine", "Neck": "Chest", "Head": "Neck",
          "UpperArm.L": "Chest", "LowerArm.L": "UpperArm.L", "Hand.L": "LowerArm.L",
          "UpperArm.R": "Chest", "LowerArm.R": "UpperArm.R", "Hand.R": "LowerArm.R",
          "UpperLeg.L": "Hips", "LowerLeg.L": "UpperLeg.L", "Foot.L": "LowerLeg.L",
          "UpperLeg.R": "Hips", "LowerLeg.R": "UpperLeg.R", "Foot.R": "LowerLeg.R"}

UPPER_BODY = ["Spine", "Chest", "Neck", "Head", "UpperArm.L", "LowerArm.L", "Hand.L",
              "UpperArm.R", "LowerArm.R", "Hand.R"]


class Build:
    """Proportions of a body, in metres. Defaults: an adult of 1.75 m."""

    def __init__(self, height=1.75, shoulders=0.40, hips=0.30, waist=0.15, chest=0.17, depth=0.11, belly=0.0,
                 arm=0.042, leg=0.062, head=1.0, leg_ratio=0.543, neck=0.07):
        self.height = height
        self.shoulders = shoulders      # shoulder joints apart
        self.hips = hips                # body width at the hips
        self.waist = waist              # half-width of the waist
        self.chest = chest              # half-width of the chest
        self.depth = depth              # half-depth of the torso (front to back)
        self.belly = belly              # extra half-depth at the belly
        self.arm = arm                  # upper arm radius
        self.leg = leg                  # thigh radius
        self.head = head                # head size factor (kids have bigger heads for their height)
        self.leg_ratio = leg_ratio      # hip joint height / height
        self.neck = neck

    def joints(self):
        """World rest position of every joint."""
        h = self.height
        hip_y = h * self.leg_ratio
        head_size = 0.23 * self.head * h / 1.75 if self.head else 0.23
        neck_top = h - head_size * 1.02
        neck_y = neck_top - self.neck
        ankle = 0.085 * h / 1.75
        knee = ankle + (hip_y - ankle) * 0.48
        shoulder_y = neck_y - 0.035 * h / 1.75
        arm_len = (shoulder_y - hip_y) * 1.45 + 0.04
        elbow = shoulder_y - arm_len * 0.5
        wrist = shoulder_y - arm_len * 0.95
        sx, lx = self.shoulders / 2, self.hips * 0.3
        p = {"Hips": (0, hip_y, 0), "Spine": (0, hip_y + (neck_y - hip_y) * 0.25, 0),
             "Chest": (0, hip_y + (neck_y - hip_y) * 0.55, 0), "Neck": (0, neck_y, 0), "Head": (0, neck_top, 0)}
        for side, s in (("L", 1), ("R", -1)):
            p["UpperArm." + side] = (s * sx, shoulder_y, 0)
            p["LowerArm." + side] = (s * (sx + 0.01), elbow, 0)
            p["Hand." + side] = (s * (sx + 0.015), wrist, 0)
            p["UpperLeg." + side] = (s * lx, hip_y - 0.04 * h / 1.75, 0)
            p["LowerLeg." + side] = (s * lx, knee, 0)
            p["Foot." + side] = (s * lx, ankle, 0)
        return {k: (float(v[0]), float(v[1]), float(v[2])) for k, v in p.items()}

    def head_size(self):
        return 0.23 * self.head * self.height / 1.75


def local_offsets(world):
    """Each joint's rest translation relative to its parent."""
    out = {}
    for j in JOINTS:
        parent = PARENT[j]
        w = world[j]
        if parent is None:
            out[j] = w
        else:
            pw = world[parent]
            out[j] = (w[0] - pw[0], w[1] - pw[1], w[2] - pw[2])
    return out
