"""Furniture, props and vehicles, each a small node tree of low-poly meshes in the palette's colours.

Every model stands on y = 0 with its footprint centred on the origin and its front towards +Z; its
sizes follow the boxes the day's world and the levels place (so a model can take a box's place
without moving its collider). Parts that move are nodes of their own with their pivot where they
turn: a door's leaf at its hinge, the washing machine's door at its hinge and its drum at its axle,
the car's wheels at their centres under steering pivots ("SteerFL", "SteerFR"). The animations a
level's animators play are in the file under the state's name ("Open", "On", "Sweep", ...)."""
import math

from modellib.clips import BED_TOP, SEAT_HEIGHT
from modellib.geometry import Mesh, continuous, quaternion
from modellib.gltf import Document


class Prop:
    def __init__(self, name):
        self.doc = Document(name)
        self.index = {}
        self.children = {None: []}

    def part(self, name, build=None, at=(0.0, 0.0, 0.0), rot=(0.0, 0.0, 0.0), parent=None):
        """A node; `build(mesh)` fills its mesh in the node's own coordinates."""
        mesh_index = None
        if build is not None:
            mesh = Mesh()
            build(mesh)
            if not mesh.empty():
                mesh_index = self.doc.add_mesh(name, mesh.primitives(self.doc))
        node = self.doc.add_node(name, translation=at, rotation=quaternion(rot), mesh=mesh_index)
        assert name not in self.index, name
        self.index[name] = node
        self.children.setdefault(parent, []).append(node)
        self.children[name] = []
        return name

    def anim(self, name, tracks, loop=True):
        """tracks: (node name, path, [(time, value)]) with rotations as Euler degrees."""
        channels = []
        for node, path, keys in tracks:
            if path == "rotation":
                values = continuous([quaternion(v) for _, v in keys])
            else:
                values = [tuple(float(c) for c in v) for _, v in keys]
            channels.append((self.index[node], path, [float(t) for t, _ in keys], values))
        self.doc.add_animation(name, channels, loop)

    def finish(self):
        for parent, kids in self.children.items():
            if parent is not None:
                self.doc.set_children(self.index[parent], kids)
        self.doc.set_scene(self.children[None])
        return self.doc


def single(name, build):
    p = Prop(name)
    p.part(name, build)
    return p.finish()


def spin(keys_time, axis, turns=1.0):
    """Keys turning a full circle (in quarter steps, so interpolation keeps the direction)."""
    steps = int(4 * turns)
    out = []
    for i in range(steps + 1):
        a = 360.0 * turns * i / steps
        angle = [0.0, 0.0, 0.0]
        angle["xyz".index(axis)] = a
        out.append((keys_time * i / steps, tuple(angle)))
    return out


def rounded(m, colour, centre, size, soft=0.35, segments=10):
    """A soft block (cushion, mattress, pillow): an ellipsoid squashed into a box's size."""
    m.lathe(colour, [(-size[1] / 2, 0.0, 0.0, None),
                     (-size[1] / 2 * 0.9, size[0] / 2 * (1 - soft * 0.5), size[2] / 2 * (1 - soft * 0.5), None),
                     (-size[1] / 2 * 0.35, size[0] / 2, size[2] / 2, None),
                     (size[1] / 2 * 0.35, size[0] / 2, size[2] / 2, None),
                     (size[1] / 2 * 0.9, size[0] / 2 * (1 - soft * 0.5), size[2] / 2 * (1 - soft * 0.5), None),
                     (size[1] / 2, 0.0, 0.0, None)], segments=segments, origin=centre, phase=0.5)


def legs(m, colour, w, d, h, r=0.03, inset=0.06, square=True):
    for sx in (-1, 1):
        for sz in (-1, 1):
            x, z = sx * (w / 2 - inset), sz * (d / 2 - inset)
            if square:
                m.box(colour, (x, h / 2, z), (r * 2, h, r * 2))
            else:
                m.cylinder(colour, (x, 0.0, z), r, h, segments=8)


# House ---------------------------------------------------------------------------------------------
def bed(name, blanket, w=1.4, d=2.0):
    def build(m):
        m.box("wood", (0.0, 0.15, 0.0), (w, 0.22, d))
        legs(m, "wood_dark", w, d, 0.1, r=0.05, inset=0.08)
        m.box("wood", (0.0, 0.5, -d / 2 + 0.04), (w, 0.9, 0.08))       # headboard at the head end (-Z)
        m.box("wood", (0.0, 0.3, d / 2 - 0.04), (w, 0.5, 0.08))
        rounded(m, "fabric_cream", (0.0, BED_TOP - 0.12, 0.0), (w - 0.1, 0.24, d - 0.16), soft=0.15)
        rounded(m, "white", (0.0, BED_TOP + 0.04, -d / 2 + 0.3), (w * 0.6, 0.14, 0.34))
        rounded(m, blanket, (0.0, BED_TOP - 0.02, d * 0.14), (w - 0.02, 0.12, d * 0.66), soft=0.12)
    return single(name, build)


def desk():
    def build(m):
        m.box("wood_light", (0.0, 0.72, 0.0), (1.6, 0.05, 0.8))
        legs(m, "wood", 1.6, 0.8, 0.7, r=0.03)
        m.box("wood", (0.55, 0.45, 0.0), (0.45, 0.5, 0.7))
        m.box("toy_yellow", (-0.3, 0.78, -0.1), (0.25, 0.06, 0.18))
        m.cylinder("toy_blue", (-0.5, 0.745, 0.1), 0.05, 0.12, segments=8)
    return single("Desk", build)


def wardrobe():
    def build(m):
        m.box("wood", (0.0, 1.0, 0.0), (1.6, 2.0, 0.8))
        m.box("wood_light", (-0.4, 1.02, 0.405), (0.76, 1.86, 0.02))
        m.box("wood_light", (0.4, 1.02, 0.405), (0.76, 1.86, 0.02))
        for x in (-0.06, 0.06):
            m.box("steel", (x, 1.05, 0.43), (0.03, 0.25, 0.03))
    return single("Wardrobe", build)


def counter():
    def build(m):
        m.box("white", (0.0, 0.42, 0.0), (4.8, 0.84, 0.58))
        m.box("stone", (0.0, 0.87, 0.0), (4.84, 0.06, 0.62))
        for i in range(6):
            x = -2.0 + i * 0.8
            m.box("fabric_cream", (x, 0.45, 0.295), (0.74, 0.7, 0.02))
            m.box("steel", (x + 0.28, 0.62, 0.315), (0.03, 0.16, 0.03))
        m.box("steel", (1.2, 0.885, 0.0), (0.6, 0.02, 0.42))            # the sink
        m.cylinder("steel", (1.2, 0.9, -0.24), 0.02, 0.3, segments=6)
        m.box("steel", (1.2, 1.19, -0.14), (0.04, 0.04, 0.22))
        m.box("black", (0.0, 0.04, 0.26), (4.8, 0.08, 0.04))
    return single("KitchenCounter", build)


def stove():
    def build(m):
        m.box("steel", (0.0, 0.44, 0.0), (1.8, 0.88, 0.6))
        m.box("black", (0.0, 0.89, 0.0), (1.76, 0.04, 0.56))
        for x in (-0.5, 0.5):
            for z in (-0.13, 0.13):
                m.cylinder("steel_dark", (x, 0.91, z), 0.1, 0.015, segments=12)
        m.box("steel_dark", (0.0, 0.42, 0.305), (1.4, 0.55, 0.02))
        m.box("glass", (0.0, 0.44, 0.318), (1.0, 0.32, 0.01))
        m.box("steel", (0.0, 0.74, 0.34), (1.2, 0.04, 0.04))
        for i in range(4):
            m.cylinder("black", (-0.6 + i * 0.4, 0.8, 0.3), 0.03, 0.03, segments=8, rot=(90, 0, 0))
    return single("Stove", build)


def fridge():
    def build(m):
        m.box("white", (0.0, 0.9, 0.0), (0.9, 1.8, 0.8))
        m.box("porcelain", (0.0, 1.32, 0.405), (0.86, 0.9, 0.02))
        m.box("porcelain", (0.0, 0.42, 0.405), (0.86, 0.78, 0.02))
        m.box("steel", (0.36, 1.1, 0.43), (0.03, 0.3, 0.03))
        m.box("steel", (0.36, 0.7, 0.43), (0.03, 0.3, 0.03))
        m.box("toy_red", (-0.2, 1.5, 0.418), (0.08, 0.08, 0.01))
        m.box("toy_yellow", (-0.05, 1.4, 0.418), (0.06, 0.1, 0.01))
    return single("Fridge", build)


def table():
    def build(m):
        m.box("wood_light", (0.0, 0.725, 0.0), (2.0, 0.05, 1.2))
        m.box("wood", (0.0, 0.67, 0.0), (1.84, 0.07, 1.04))
        legs(m, "wood", 2.0, 1.2, 0.7, r=0.035, inset=0.1)
    return single("Table", build)


def coffee_table():
    def build(m):
        m.box("wood_light", (0.0, 0.43, 0.0), (1.4, 0.04, 0.8))
        m.box("wood", (0.0, 0.12, 0.0), (1.3, 0.03, 0.7))
        legs(m, "wood", 1.4, 0.8, 0.41, r=0.03)
        m.box("paper", (0.2, 0.455, 0.1), (0.3, 0.01, 0.22))
    return single("CoffeeTable", build)


def stool():
    def build(m):
        m.cylinder("wood_light", (0.0, 0.42, 0.0), 0.2, 0.04, segments=12)
        for i in range(4):
            a = math.pi / 4 + i * math.pi / 2
            m.cylinder("wood", (math.cos(a) * 0.13, 0.0, math.sin(a) * 0.13), 0.022, 0.42, segments=6)
        m.cylinder("wood", (0.0, 0.15, 0.0), 0.14, 0.02, segments=12, radius_top=0.14)
    return single("Stool", build)


def chair():
    def build(m):
        m.box("wood_light", (0.0, SEAT_HEIGHT - 0.02, 0.0), (0.45, 0.04, 0.45))
        legs(m, "wood", 0.45, 0.45, SEAT_HEIGHT - 0.04, r=0.02, inset=0.04)
        for x in (-0.19, 0.19):
            m.box("wood", (x, SEAT_HEIGHT + 0.22, -0.205), (0.04, 0.48, 0.04))
        m.box("wood_light", (0.0, SEAT_HEIGHT + 0.38, -0.205), (0.42, 0.14, 0.03))
    return single("Chair", build)


def sofa(name="Sofa", w=3.0, d=1.0, colour="fabric_blue", seats=3):
    def build(m):
        m.box("wood_dark", (0.0, 0.05, 0.0), (w - 0.1, 0.1, d - 0.1))
        rounded(m, colour, (0.0, 0.26, 0.02), (w, 0.3, d - 0.04), soft=0.1)
        cw = (w - 0.4) / seats
        for i in range(seats):
            x = -w / 2 + 0.2 + cw * (i + 0.5)
            rounded(m, colour, (x, SEAT_HEIGHT - 0.07, 0.08), (cw - 0.02, 0.16, d - 0.3), soft=0.3)
            rounded(m, colour, (x, 0.62, -d / 2 + 0.16), (cw - 0.04, 0.5, 0.26), soft=0.3)
        for sx in (-1, 1):
            rounded(m, colour, (sx * (w / 2 - 0.1), 0.42, 0.0), (0.2, 0.48, d), soft=0.25)
        rounded(m, "fabric_yellow", (-w / 2 + 0.45, 0.6, -d / 2 + 0.32), (0.36, 0.34, 0.12), soft=0.5)
    return single(name, build)


def tv(picture_only=False):
    """A low cabinet with a flat screen on it. The lit picture ("ScreenOn") waits behind the dark
    glass inside the frame; "On" brings it to the front, "Off" puts it back."""
    p = Prop("TVPicture" if picture_only else "TV")

    def body(m):
        m.box("wood_dark", (0.0, 0.25, 0.0), (2.0, 0.5, 0.4))
        m.box("wood", (-0.5, 0.25, 0.205), (0.9, 0.4, 0.01))
        m.box("wood", (0.5, 0.25, 0.205), (0.9, 0.4, 0.01))
        m.box("black", (0.0, 0.55, 0.0), (0.3, 0.1, 0.2))
        m.box("black", (0.0, 0.9, -0.02), (1.5, 0.78, 0.06))         # the frame
        m.box("screen_off", (0.0, 0.9, 0.012), (1.4, 0.68, 0.005))     # the dark glass
        m.box("light_red", (0.66, 0.53, 0.012), (0.02, 0.01, 0.003))

    def picture(m):
        m.box("screen_on", (0.0, 0.0, 0.0), (1.4, 0.68, 0.004))
        m.box("leaf_light", (0.0, -0.22, 0.0025), (1.4, 0.24, 0.002))
        m.ellipsoid("flower_yellow", (0.45, 0.18, 0.0025), (0.08, 0.08, 0.002), segments=10, rings=4)
        m.ellipsoid("white", (-0.3, 0.12, 0.0025), (0.18, 0.06, 0.002), segments=10, rings=4)

    off, on = (0.0, 0.9, -0.02), (0.0, 0.9, 0.018)
    if picture_only:
        # just the lit picture, for a level that switches the house's television on: hidden behind
        # the dark glass of the TV it is placed on until "On"
        p.part("Picture", picture, at=off)
        p.anim("On", [("Picture", "translation", [(0.0, off), (0.15, on)])], loop=False)
        p.anim("Off", [("Picture", "translation", [(0.0, on), (0.15, off)])], loop=False)
        return p.finish()
    p.part("Cabinet", body)
    p.part("ScreenOn", picture, at=off)
    p.anim("On", [("ScreenOn", "translation", [(0.0, off), (0.15, on)])], loop=False)
    p.anim("Off", [("ScreenOn", "translation", [(0.0, on), (0.15, off)])], loop=False)
    return p.finish()


def washing_machine(name="WashingMachine", door_open=False):
    """The door swings on its hinge at the left of the porthole ("Open", "Close"); "Washing" turns
    the drum behind the glass, with the door shut, and shakes the body a little; "Idle" is still.
    With `door_open` the door stands open until a clip moves it."""
    p = Prop(name)

    def body(m):
        m.box("white", (0.0, 0.45, 0.0), (0.8, 0.9, 0.78))
        m.box("steel", (-0.2, 0.82, 0.392), (0.3, 0.08, 0.01))
        m.cylinder("steel_dark", (0.25, 0.82, 0.39), 0.035, 0.02, segments=10, rot=(90, 0, 0))
        m.cylinder("steel_dark", (0.0, 0.42, 0.37), 0.25, 0.025, segments=16, rot=(90, 0, 0))

    def drum(m):
        m.cylinder("steel", (0.0, 0.0, -0.1), 0.22, 0.1, segments=16, rot=(90, 0, 0), caps="flat")
        for i in range(3):
            a = i * 2 * math.pi / 3
            m.box("cloth_red" if i == 0 else ("cloth_blue" if i == 1 else "cloth_yellow"),
                  (math.cos(a) * 0.12, math.sin(a) * 0.12, 0.01), (0.1, 0.08, 0.03), rot=(0, 0, math.degrees(a)))

    def door(m):
        # the door hangs to the right of its hinge
        m.cylinder("steel", (0.22, 0.0, 0.0), 0.22, 0.05, segments=16, rot=(90, 0, 0))
        m.cylinder("glass", (0.22, 0.0, 0.05), 0.16, 0.01, segments=16, rot=(90, 0, 0))
        m.box("steel_dark", (0.41, 0.0, 0.05), (0.04, 0.1, 0.04))

    p.part("Body", body)
    p.part("Drum", drum, at=(0.0, 0.42, 0.39), parent="Body")
    hinge = (-0.22, 0.42, 0.395)
    p.part("Door", door, at=hinge, rot=(0, -110, 0) if door_open else (0, 0, 0))
    p.anim("Open", [("Door", "rotation", [(0.0, (0, 0, 0)), (0.5, (0, -60, 0)), (1.0, (0, -110, 0))])], loop=False)
    p.anim("Close", [("Door", "rotation", [(0.0, (0, -110, 0)), (0.5, (0, -50, 0)), (0.8, (0, 0, 0))])], loop=False)
    p.anim("Idle", [("Door", "rotation", [(0.0, (0, 0, 0))]), ("Drum", "rotation", [(0.0, (0, 0, 0))])], loop=True)
    p.anim("Washing", [("Drum", "rotation", spin(0.8, "z")),
                       ("Body", "translation", [(0.0, (0, 0, 0)), (0.1, (0.004, 0.002, 0)), (0.2, (-0.004, 0, 0)),
                                                (0.3, (0.003, 0.002, 0)), (0.4, (0, 0, 0))]),
                       ("Door", "rotation", [(0.0, (0, 0, 0))])], loop=True)
    return p.finish()


def front_door():
    """A door leaf in its frame, 1.6 m wide: the leaf turns on its hinge at the left (-X) edge."""
    p = Prop("Door")

    def frame(m):
        m.box("white", (-0.85, 1.1, 0.0), (0.1, 2.2, 0.14))
        m.box("white", (0.85, 1.1, 0.0), (0.1, 2.2, 0.14))
        m.box("white", (0.0, 2.15, 0.0), (1.8, 0.1, 0.14))

    def leaf(m):
        m.box("wood", (0.8, 1.05, 0.0), (1.58, 2.08, 0.06))
        for x in (0.4, 1.2):
            m.box("wood_light", (x, 1.45, 0.035), (0.58, 0.8, 0.01))
            m.box("wood_light", (x, 0.5, 0.035), (0.58, 0.6, 0.01))
        m.ellipsoid("steel", (1.45, 1.0, 0.06), (0.04, 0.04, 0.03), segments=8, rings=4)
        m.ellipsoid("steel", (1.45, 1.0, -0.06), (0.04, 0.04, 0.03), segments=8, rings=4)

    p.part("Frame", frame)
    p.part("Leaf", leaf, at=(-0.8, 0.0, 0.0))
    shut, wide = (0.0, 0.0, 0.0), (0.0, 95.0, 0.0)
    p.anim("Closed", [("Leaf", "rotation", [(0.0, shut)])])
    p.anim("Opening", [("Leaf", "rotation", [(0.0, shut), (0.4, (0, 50, 0)), (0.9, wide)])], loop=False)
    p.anim("Open", [("Leaf", "rotation", [(0.0, shut), (0.4, (0, 50, 0)), (0.9, wide)])], loop=False)
    p.anim("Closing", [("Leaf", "rotation", [(0.0, wide), (0.5, (0, 45, 0)), (0.9, shut)])], loop=False)
    p.anim("Close", [("Leaf", "rotation", [(0.0, wide), (0.5, (0, 45, 0)), (0.9, shut)])], loop=False)
    return p.finish()


def bathtub():
    def build(m):
        m.box("white", (0.0, 0.3, 0.0), (2.6, 0.6, 1.0))
        m.box("water", (0.0, 0.56, 0.0), (2.3, 0.02, 0.7))
        m.cylinder("steel", (1.15, 0.6, 0.0), 0.03, 0.25, segments=6)
    return single("Bathtub", build)


def sink():
    def build(m):
        m.box("white", (0.0, 0.4, 0.0), (0.8, 0.8, 0.5))
        m.box("porcelain", (0.0, 0.84, 0.0), (0.8, 0.08, 0.5))
        m.box("steel", (0.0, 0.95, -0.18), (0.05, 0.15, 0.05))
        m.box("glass", (0.0, 1.5, -0.24), (0.6, 0.7, 0.02))
        m.cylinder("cloth_teal", (0.3, 0.88, -0.15), 0.03, 0.1, segments=6)
    return single("Sink", build)


def toilet():
    def build(m):
        m.lathe("porcelain", [(0.0, 0.14, 0.18, None), (0.38, 0.22, 0.26, None), (0.42, 0.2, 0.24, None)], segments=12,
                origin=(0.0, 0.0, 0.06), caps="flat")
        m.box("porcelain", (0.0, 0.6, -0.22), (0.44, 0.4, 0.16))
    return single("Toilet", build)


def laundry_shelf():
    def build(m):
        for y in (0.02, 0.55, 1.05, 1.58):
            m.box("wood", (0.0, y, 0.0), (0.6, 0.04, 0.5))
        for x in (-0.28, 0.28):
            m.box("wood_dark", (x, 0.8, 0.0), (0.04, 1.6, 0.5))
        m.box("cloth_white", (0.0, 0.65, 0.0), (0.4, 0.16, 0.34))
        m.box("cloth_blue", (0.0, 1.15, 0.0), (0.4, 0.14, 0.34))
    return single("LaundryShelf", build)


# Things the hands carry -------------------------------------------------------------------------
def basket(name="Basket", full=False):
    def build(m):
        m.lathe("wicker", [(0.0, 0.22, 0.15, None), (0.36, 0.3, 0.22, None), (0.4, 0.3, 0.22, None)], segments=12,
                caps="none")
        m.lathe("wicker", [(0.02, 0.2, 0.13, None), (0.38, 0.28, 0.2, None)], segments=12, caps="none")
        m.box("wicker", (0.0, 0.01, 0.0), (0.4, 0.02, 0.27))
        if full:
            rounded(m, "cloth_blue", (-0.08, 0.36, 0.0), (0.28, 0.12, 0.24), soft=0.5)
            rounded(m, "cloth_red", (0.1, 0.38, 0.04), (0.22, 0.1, 0.2), soft=0.5)
            rounded(m, "cloth_white", (0.05, 0.42, -0.06), (0.2, 0.08, 0.16), soft=0.5)
    return single(name, build)


def clothes():
    def build(m):
        rounded(m, "cloth_blue", (-0.2, 0.03, 0.05), (0.4, 0.06, 0.3), soft=0.5)
        rounded(m, "cloth_red", (0.15, 0.04, -0.05), (0.35, 0.07, 0.28), soft=0.5)
        rounded(m, "cloth_white", (0.0, 0.07, 0.1), (0.3, 0.05, 0.22), soft=0.5)
        rounded(m, "cloth_yellow", (0.28, 0.03, 0.15), (0.2, 0.05, 0.15), soft=0.5)
    return single("Clothes", build)


def plate(m, at, r=0.12, food=None):
    m.cylinder("porcelain", at, r * 0.6, 0.015, segments=12, radius_top=r)
    if food:
        m.ellipsoid(food, (at[0], at[1] + 0.03, at[2]), (r * 0.55, 0.025, r * 0.5), segments=8, rings=3)


def cup(m, at, colour="cloth_coral", r=0.04):
    m.cylinder(colour, at, r * 0.85, r * 2.2, segments=10, radius_top=r)
    m.cylinder("juice" if colour != "porcelain" else "wood_dark", (at[0], at[1] + r * 2.0, at[2]), r * 0.9,
               0.005, segments=10)


def tray():
    def build(m):
        m.box("wood_light", (0.0, 0.01, 0.0), (0.5, 0.02, 0.35))
        for sx in (-1, 1):
            m.box("wood", (sx * 0.245, 0.035, 0.0), (0.02, 0.05, 0.35))
        for sz in (-1, 1):
            m.box("wood", (0.0, 0.035, sz * 0.17), (0.5, 0.05, 0.02))
        plate(m, (-0.08, 0.02, 0.0), food="food")
        cup(m, (0.14, 0.02, -0.06))
        m.box("food", (0.14, 0.04, 0.08), (0.1, 0.03, 0.08))
    return single("Tray", build)


def plates():
    """Plates for the table; "Laid" sets them out (they slide from a stack to their places)."""
    p = Prop("Plates")
    spots = [(-0.5, 0.0), (0.5, 0.0), (-0.5, 0.5), (0.5, 0.5)]
    for i, (x, z) in enumerate(spots):
        p.part("Plate%d" % (i + 1), lambda m: (plate(m, (0.0, 0.0, 0.0), food="food_green"),
                                               cup(m, (0.16, 0.0, -0.1), "porcelain", 0.035)),
               at=(0.0, 0.02 * i, 0.25))
    p.anim("Laid", [("Plate%d" % (i + 1), "translation", [(0.0, (0.0, 0.02 * i, 0.25)), (0.3 + 0.15 * i, (x, 0.0, z))])
                    for i, (x, z) in enumerate(spots)], loop=False)
    return p.finish()


def stack(name, with_cups=False):
    def build(m):
        for i in range(4):
            plate(m, (0.0, 0.016 * i, 0.0))
        if with_cups:
            for i, x in enumerate((-0.15, 0.0, 0.15)):
                cup(m, (x, 0.0, 0.2), ["cloth_coral", "cloth_teal", "cloth_yellow"][i])
    return single(name, build)


def cups():
    def build(m):
        for i, x in enumerate((-0.13, 0.0, 0.13)):
            cup(m, (x, 0.0, 0.0), ["cloth_coral", "cloth_teal", "cloth_yellow"][i], 0.045)
    return single("Cups", build)


def dishes():
    """Washed dishes by the sink; "Shine" makes their sparkles twinkle."""
    p = Prop("Dishes")

    def build(m):
        for i in range(5):
            plate(m, (-0.15, 0.016 * i, 0.0))
        for i, x in enumerate((0.12, 0.24)):
            cup(m, (x, 0.0, 0.05), "porcelain")

    def star(m):
        m.ellipsoid("lamp_glass", (0.0, 0.0, 0.0), (0.04, 0.04, 0.04), segments=4, rings=2)

    p.part("Stack", build)
    for i, at in enumerate([(-0.15, 0.2, 0.0), (0.2, 0.16, 0.06), (0.0, 0.28, -0.05)]):
        p.part("Sparkle%d" % (i + 1), star, at=at)
    p.anim("Shine", [("Sparkle%d" % (i + 1), "scale", [(0.0, (0.2, 0.2, 0.2)), (0.25 + 0.1 * i, (1.4, 1.4, 1.4)),
                                                        (0.6 + 0.1 * i, (0.2, 0.2, 0.2)), (1.0, (0.2, 0.2, 0.2))])
                     for i in range(3)])
    return p.finish()


def lunch():
    def build(m):
        plate(m, (0.0, 0.0, 0.0), 0.16, "food")
        m.ellipsoid("food_red", (0.05, 0.045, 0.02), (0.04, 0.025, 0.04), segments=8, rings=3)
        m.ellipsoid("food_green", (-0.05, 0.045, -0.03), (0.04, 0.025, 0.04), segments=8, rings=3)
    return single("Lunch", build)


def pan():
    def build(m):
        m.cylinder("black", (0.0, 0.0, 0.0), 0.15, 0.06, segments=12, radius_top=0.17)
        m.box("black", (0.0, 0.05, 0.3), (0.04, 0.03, 0.28))
        m.ellipsoid("food", (0.0, 0.04, 0.0), (0.13, 0.02, 0.13), segments=10, rings=3)
    return single("Pan", build)


def cake():
    """A cake on a stand; "Serve" cuts a slice out (the slice slides onto its own plate)."""
    p = Prop("Cake")

    def body(m):
        m.cylinder("porcelain", (0.0, 0.0, 0.0), 0.06, 0.05, segments=12, radius_top=0.04)
        m.cylinder("porcelain", (0.0, 0.05, 0.0), 0.18, 0.015, segments=14)
        m.cylinder("fabric_cream", (0.0, 0.065, 0.0), 0.14, 0.1, segments=14)
        m.cylinder("fabric_pink", (0.0, 0.165, 0.0), 0.145, 0.025, segments=14)
        for i in range(5):
            a = i * 2 * math.pi / 5
            m.ellipsoid("food_red", (math.cos(a) * 0.09, 0.2, math.sin(a) * 0.09), (0.02, 0.02, 0.02), segments=6,
                        rings=3)

    def slice_(m):
        m.box("fabric_cream", (0.0, 0.05, 0.0), (0.08, 0.1, 0.1))
        m.box("fabric_pink", (0.0, 0.11, 0.0), (0.08, 0.02, 0.1))

    p.part("Cake", body)
    p.part("Slice", slice_, at=(0.0, 0.065, 0.1))
    p.anim("Serve", [("Slice", "translation", [(0.0, (0.0, 0.065, 0.1)), (0.4, (0.0, 0.16, 0.25)),
                                               (0.8, (0.0, 0.0, 0.3))])], loop=False)
    return p.finish()


def juice():
    def build(m):
        m.lathe("glass", [(0.0, 0.05, 0.05, None), (0.22, 0.06, 0.06, None), (0.26, 0.025, 0.025, None)], segments=10)
        m.lathe("juice", [(0.01, 0.048, 0.048, None), (0.16, 0.058, 0.058, None)], segments=10)
        for x in (0.14, 0.24):
            cup(m, (x, 0.0, 0.0), "glass", 0.035)
    return single("Juice", build)


# Toys ------------------------------------------------------------------------------------------
def toy_car():
    def build(m):
        m.box("toy_red", (0.0, 0.07, 0.0), (0.16, 0.07, 0.3))
        m.box("toy_red", (0.0, 0.13, -0.02), (0.14, 0.06, 0.15), taper=0.85)
        m.box("glass", (0.0, 0.13, 0.056), (0.12, 0.045, 0.005))
        for x in (-0.085, 0.085):
            for z in (-0.09, 0.09):
                m.cylinder("tyre", (x - 0.01 if x < 0 else x + 0.01, 0.035, z), 0.035, 0.02, segments=10,
                           rot=(0, 0, 90))
    return single("ToyCar", build)


def toy_ball(name="ToyBall", colour="toy_blue", r=0.15):
    def build(m):
        m.ellipsoid(colour, (0.0, r, 0.0), (r, r, r), segments=12, rings=7)
        m.ellipsoid("toy_yellow", (0.0, r, 0.0), (r * 1.01, r * 0.3, r * 1.01), segments=12, rings=3)
    return single(name, build)


def teddy():
    def build(m):
        fur = "cloth_brown"
        m.ellipsoid(fur, (0.0, 0.12, 0.0), (0.09, 0.11, 0.08), segments=10, rings=5)
        m.ellipsoid(fur, (0.0, 0.28, 0.0), (0.075, 0.07, 0.07), segments=10, rings=5)
        for sx in (-1, 1):
            m.ellipsoid(fur, (sx * 0.055, 0.34, 0.0), (0.025, 0.025, 0.015), segments=6, rings=3)
            m.ellipsoid(fur, (sx * 0.09, 0.14, 0.03), (0.03, 0.06, 0.03), segments=6, rings=3, rot=(0, 0, sx * 30))
            m.ellipsoid(fur, (sx * 0.05, 0.03, 0.05), (0.035, 0.03, 0.05), segments=6, rings=3)
            m.ellipsoid("eye", (sx * 0.025, 0.3, 0.062), (0.01, 0.01, 0.008), segments=6, rings=3)
        m.ellipsoid("fabric_cream", (0.0, 0.27, 0.06), (0.03, 0.022, 0.02), segments=6, rings=3)
    return single("Teddy", build)


def toy_box():
    def build(m):
        m.box("toy_green", (0.0, 0.2, 0.0), (0.8, 0.4, 0.5))
        m.box("toy_yellow", (0.0, 0.2, 0.252), (0.5, 0.2, 0.01))
        m.box("toy_blue", (-0.2, 0.45, 0.0), (0.12, 0.12, 0.12), rot=(0, 20, 0))
        m.box("toy_red", (0.15, 0.44, 0.05), (0.1, 0.1, 0.1), rot=(0, -15, 0))
    return single("ToyBox", build)


def blocks():
    def build(m):
        for i, (c, x, y, z) in enumerate([("toy_red", -0.08, 0.04, 0.0), ("toy_blue", 0.02, 0.04, 0.03),
                                          ("toy_yellow", 0.1, 0.04, -0.04), ("toy_green", -0.03, 0.12, 0.01)]):
            m.box(c, (x, y, z), (0.08, 0.08, 0.08), rot=(0, 15 * i, 0))
    return single("Blocks", build)


# Chores ----------------------------------------------------------------------------------------
def broom():
    """A broom leaning on nothing: "Sweep" swings it about its grip, the bristles brushing the floor."""
    p = Prop("Broom")

    def build(m):
        m.cylinder("wood_light", (0.0, -1.05, 0.0), 0.015, 1.1, segments=6)
        m.box("fabric_yellow", (0.0, -1.08, 0.0), (0.3, 0.06, 0.07))
        m.box("wood_dark", (0.0, -1.13, 0.0), (0.32, 0.08, 0.05), taper=1.0)
        m.box("toy_red", (0.0, 0.0, 0.0), (0.035, 0.08, 0.035))

    grip = (0.0, 1.15, 0.0)
    p.part("Broom", build, at=grip, rot=(0, 0, 0))
    p.anim("Sweep", [("Broom", "rotation", [(0.0, (14, 0, -18)), (0.4, (14, 0, 18)), (0.8, (14, 0, -18))]),
                     ("Broom", "translation", [(0.0, grip), (0.2, (0.0, 1.12, 0.05)), (0.4, grip), (0.6, (0.0, 1.12, 0.05)),
                                               (0.8, grip)])])
    return p.finish()


def watering_can():
    def build(m):
        m.lathe("paint_green", [(0.0, 0.1, 0.1, None), (0.22, 0.1, 0.1, None), (0.25, 0.06, 0.06, None)], segments=12)
        m.cylinder("paint_green", (0.0, 0.05, 0.06), 0.02, 0.3, segments=6, rot=(60, 0, 0), radius_top=0.014)
        m.cylinder("paint_green", (0.0, 0.2, 0.33), 0.035, 0.04, segments=8, rot=(60, 0, 0))
        m.box("paint_green", (0.0, 0.3, -0.05), (0.02, 0.02, 0.2))
    return single("WateringCan", build)


def potted_plant(name="Plant", pot="pot", h=0.8, flowers=None):
    def build(m):
        m.cylinder(pot, (0.0, 0.0, 0.0), 0.15, 0.3, segments=10, radius_top=0.2)
        m.cylinder("soil", (0.0, 0.28, 0.0), 0.18, 0.02, segments=10)
        m.cylinder("leaf_dark", (0.0, 0.3, 0.0), 0.02, h * 0.3, segments=5)
        for i, (dx, dy, dz, r) in enumerate([(0.0, 0.55, 0.0, 0.2), (0.12, 0.45, 0.08, 0.14), (-0.12, 0.47, -0.06, 0.15),
                                             (0.05, 0.68, -0.08, 0.13), (-0.06, 0.62, 0.1, 0.12)]):
            m.ellipsoid("leaf" if i % 2 == 0 else "leaf_light", (dx * h / 0.8 * 1.4, dy * h / 0.8, dz * 1.4),
                        (r * 1.2, r, r * 1.2), segments=8, rings=4)
        for i, (dx, dy, dz) in enumerate((flowers or [])):
            m.ellipsoid("flower_red" if i % 2 else "flower_yellow", (dx, dy * h / 0.8, dz), (0.05, 0.05, 0.05),
                        segments=6, rings=3)
    return single(name, build)


def bush(name="Bush", h=1.2, w=0.8):
    def build(m):
        for i, (dx, dy, dz, r) in enumerate([(0.0, 0.45, 0.0, 0.45), (0.25, 0.3, 0.15, 0.3), (-0.22, 0.32, -0.12, 0.32),
                                             (0.05, 0.75, 0.05, 0.3), (-0.1, 0.25, 0.25, 0.25)]):
            m.ellipsoid("leaf_dark" if i % 2 else "leaf", (dx * w / 0.8, dy * h / 1.2, dz * w / 0.8),
                        (r * w / 0.8, r * h / 1.2, r * w / 0.8), segments=9, rings=5)
        for dx, dy, dz in [(0.2, 0.6, 0.3), (-0.25, 0.55, 0.2), (0.1, 0.9, -0.2)]:
            m.ellipsoid("flower_red", (dx * w / 0.8, dy * h / 1.2, dz * w / 0.8), (0.05, 0.05, 0.05), segments=6, rings=3)
    return single(name, build)


def flower():
    def build(m):
        m.cylinder("leaf_dark", (0.0, 0.0, 0.0), 0.015, 0.22, segments=5)
        m.ellipsoid("leaf", (0.05, 0.1, 0.0), (0.05, 0.02, 0.03), segments=6, rings=3, rot=(0, 0, 25))
        for i in range(5):
            a = i * 2 * math.pi / 5
            m.ellipsoid("flower_red", (math.cos(a) * 0.045, 0.25, math.sin(a) * 0.045), (0.04, 0.015, 0.04), segments=6,
                        rings=3)
        m.ellipsoid("flower_yellow", (0.0, 0.26, 0.0), (0.03, 0.02, 0.03), segments=6, rings=3)
    return single("Flower", build)


def sprinkler():
    """A garden sprinkler: "Spray" turns its head and throws its jets out."""
    p = Prop("Sprinkler")

    def base(m):
        m.cylinder("paint_yellow", (0.0, 0.0, 0.0), 0.15, 0.04, segments=12)
        m.cylinder("paint_green", (0.0, 0.04, 0.0), 0.025, 0.2, segments=8)

    def head(m):
        m.ellipsoid("paint_green", (0.0, 0.0, 0.0), (0.05, 0.04, 0.05), segments=8, rings=4)
        for sx in (-1, 1):
            m.cylinder("paint_green", (0.0, 0.0, 0.0), 0.015, 0.14, segments=6, rot=(0, 0, -sx * 80))

    def jets(m):
        for i in range(6):
            a = i * 60.0
            m.ellipsoid("water", (math.cos(math.radians(a)) * 0.6, 0.25, math.sin(math.radians(a)) * 0.6),
                        (0.08, 0.06, 0.3), segments=6, rings=3, rot=(0, -a + 90, 0))

    p.part("Base", base)
    p.part("Head", head, at=(0.0, 0.26, 0.0))
    p.part("Jets", jets, at=(0.0, 0.26, 0.0), parent="Head")
    p.anim("Spray", [("Head", "rotation", spin(1.6, "y")),
                     ("Jets", "scale", [(0.0, (1, 1, 1)), (0.4, (1.15, 1.3, 1.15)), (0.8, (1, 1, 1)), (1.2, (1.15, 1.3, 1.15)),
                                        (1.6, (1, 1, 1))])])
    p.anim("Off", [("Jets", "scale", [(0.0, (0.01, 0.01, 0.01))]), ("Head", "rotation", [(0.0, (0, 0, 0))])], loop=False)
    return p.finish()


# Shopping --------------------------------------------------------------------------------------
GOODS = ["food_red", "cloth_yellow", "food_green", "cloth_blue", "cardboard", "cloth_coral", "paper", "juice"]


def shop_shelf():
    """One 3 m unit of shelving with goods on both faces (the market lines up three)."""
    def build(m):
        m.box("steel_dark", (0.0, 0.06, 0.0), (1.0, 0.12, 3.0))
        m.box("steel", (0.0, 0.95, 0.0), (0.08, 1.7, 3.0))
        for y in (0.5, 0.95, 1.4):
            m.box("steel", (0.0, y, 0.0), (1.0, 0.03, 3.0))
        for level, y in enumerate((0.12, 0.515, 0.965, 1.415)):
            for side in (-1, 1):
                for i in range(10):
                    colour = GOODS[(i * 3 + level * 5 + (side > 0)) % len(GOODS)]
                    z = -1.35 + i * 0.3
                    h = 0.18 + 0.08 * ((i + level) % 3)
                    if (i + level) % 4 == 0:
                        m.cylinder(colour, (side * 0.3, y, z), 0.08, h, segments=8)
                    else:
                        m.box(colour, (side * 0.3, y + h / 2, z), (0.3, h, 0.24))
        m.box("paint_green", (0.0, 1.82, 0.0), (0.1, 0.2, 3.0))
    return single("ShopShelf", build)


def till():
    def build(m):
        m.box("steel_dark", (0.0, 0.45, 0.0), (2.4, 0.9, 0.8))
        m.box("black", (-0.3, 0.91, 0.0), (1.6, 0.02, 0.6))
        m.box("steel", (0.8, 0.93, 0.0), (0.7, 0.06, 0.7))
        m.box("black", (0.85, 1.05, -0.1), (0.4, 0.18, 0.3))
        m.box("screen_on", (0.85, 1.25, -0.2), (0.3, 0.2, 0.02), rot=(-15, 0, 0))
        m.cylinder("steel", (0.85, 1.14, -0.25), 0.02, 0.08, segments=6)
        m.box("light_red", (1.05, 0.94, 0.2), (0.08, 0.02, 0.08))
    return single("Till", build)


def shopping_bags():
    def bag(m, x, colour, goods):
        m.box(colour, (x, 0.17, 0.0), (0.3, 0.34, 0.18), taper=0.95)
        for sx in (-1, 1):
            m.box(colour, (x + sx * 0.08, 0.42, 0.0), (0.02, 0.16, 0.02))
        m.box(colour, (x, 0.5, 0.0), (0.18, 0.02, 0.02))
        m.ellipsoid(goods[0], (x - 0.05, 0.36, 0.02), (0.06, 0.06, 0.06), segments=8, rings=4)
        m.cylinder(goods[1], (x + 0.06, 0.3, -0.02), 0.04, 0.16, segments=8)

    def build(m):
        bag(m, -0.17, "paper", ("food_red", "juice"))
        bag(m, 0.17, "cardboard", ("food_green", "cloth_blue"))
    return single("ShoppingBags", build)


def school_bag():
    def build(m):
        rounded(m, "cloth_green", (0.0, 0.2, 0.0), (0.34, 0.4, 0.18), soft=0.35)
        rounded(m, "cloth_yellow", (0.0, 0.14, 0.09), (0.24, 0.16, 0.06), soft=0.4)
        for sx in (-1, 1):
            m.box("cloth_navy", (sx * 0.09, 0.22, -0.1), (0.04, 0.34, 0.02))
    return single("SchoolBag", build)


def milk():
    def build(m):
        m.box("white", (0.0, 0.12, 0.0), (0.12, 0.24, 0.12))
        m.box("white", (0.0, 0.26, 0.0), (0.12, 0.05, 0.12), taper=0.5)
        m.box("paint_blue", (0.0, 0.14, 0.0), (0.122, 0.08, 0.122))
        m.cylinder("paint_blue", (0.0, 0.285, 0.0), 0.02, 0.03, segments=8)
    return single("Milk", build)


def apples():
    def build(m):
        for i, (x, z) in enumerate([(-0.07, 0.0), (0.07, 0.02), (0.0, -0.08), (0.0, 0.08)]):
            m.ellipsoid("food_red" if i % 3 else "food_green", (x, 0.06, z), (0.06, 0.055, 0.06), segments=8, rings=4)
            m.cylinder("bark", (x, 0.11, z), 0.005, 0.025, segments=4)
        m.ellipsoid("food_red", (0.0, 0.15, 0.0), (0.06, 0.055, 0.06), segments=8, rings=4)
    return single("Apples", build)


def shop_basket():
    """A shop's plastic basket with its handles up, milk and bread in it."""
    def build(m):
        m.box("paint_blue", (0.0, 0.01, 0.0), (0.44, 0.02, 0.3))
        for sx in (-1, 1):
            m.box("paint_blue", (sx * 0.22, 0.13, 0.0), (0.02, 0.26, 0.32), rot=(0, 0, -sx * 6))
            m.box("paint_blue", (0.0, 0.13, sx * 0.15), (0.46, 0.26, 0.02), rot=(sx * 6, 0, 0))
            m.box("black", (sx * 0.1, 0.34, 0.0), (0.02, 0.18, 0.02))
        m.box("black", (0.0, 0.43, 0.0), (0.22, 0.02, 0.02))
        m.box("white", (-0.1, 0.14, 0.0), (0.1, 0.22, 0.1))
        rounded(m, "food", (0.08, 0.1, 0.0), (0.2, 0.12, 0.14), soft=0.5)
    return single("ShopBasket", build)


def pasta():
    def build(m):
        m.box("paint_yellow", (0.0, 0.1, 0.0), (0.2, 0.2, 0.3))
        m.box("food", (0.0, 0.12, 0.151), (0.12, 0.1, 0.005))
    return single("Pasta", build)


def book():
    def build(m):
        m.box("paint_red", (0.0, 0.02, 0.0), (0.3, 0.04, 0.22))
        m.box("paper", (0.01, 0.02, 0.0), (0.285, 0.032, 0.21))
    return single("Book", build)


def cushion():
    def build(m):
        rounded(m, "fabric_yellow", (0.0, 0.1, 0.0), (0.5, 0.2, 0.4), soft=0.5)
    return single("Cushion", build)


# Outside ---------------------------------------------------------------------------------------
def football():
    def build(m):
        r = 0.11
        m.ellipsoid("white", (0.0, r, 0.0), (r, r, r), segments=12, rings=7)
        for a, b in [(0, 0), (72, 0), (144, 0), (216, 0), (288, 0), (0, 90), (0, -90), (36, 45), (180, 45), (108, -45)]:
            d = (math.cos(math.radians(b)) * math.cos(math.radians(a)), math.sin(math.radians(b)),
                 math.cos(math.radians(b)) * math.sin(math.radians(a)))
            m.ellipsoid("black", (d[0] * r * 0.93, r + d[1] * r * 0.93, d[2] * r * 0.93), (0.035, 0.035, 0.035),
                        segments=5, rings=3)
    return single("Football", build)


def goal(name="Goal", posts=True):
    """A goal 3.6 m wide and 2.2 m high, open towards +Z; without `posts` only its bar, net and frame
    (for posts that stand there already)."""
    def build(m):
        for x in (-1.8, 1.8):
            if posts:
                m.cylinder("white", (x, 0.0, 0.0), 0.06, 2.2, segments=8)
            m.cylinder("white", (x, 0.0, -1.2), 0.03, 1.0, segments=6)
            m.cylinder("white", (x, 1.0, -1.2), 0.03, 1.56, segments=6, rot=(50, 0, 0))
        m.cylinder("white", (-1.8, 2.2, 0.0), 0.06, 3.6, segments=8, rot=(0, 0, -90))
        for i in range(9):
            x = -1.6 + i * 0.4
            m.box("net", (x, 1.1, -1.2), (0.015, 2.1, 0.015), rot=(-28, 0, 0))
        for j in range(5):
            y = 0.2 + j * 0.45
            z = -1.2 + y * 0.5
            m.box("net", (0.0, y, z - 0.0), (3.6, 0.015, 0.015))
    return single(name, build)


def bench():
    def build(m):
        for z in (-0.15, 0.0, 0.15):
            m.box("wood", (0.0, 0.44, z + 0.05), (2.0, 0.04, 0.12))
        for z in (0.0, 0.15):
            m.box("wood", (0.0, 0.62 + z, -0.22 - z * 0.1), (2.0, 0.1, 0.035), rot=(-10, 0, 0))
        for x in (-0.85, 0.85):
            m.box("black", (x, 0.21, 0.05), (0.06, 0.42, 0.46))
            m.box("black", (x, 0.62, -0.23), (0.06, 0.4, 0.05), rot=(-10, 0, 0))
    return single("Bench", build)


def tree(name="Tree", h=4.0, crown="leaf"):
    def build(m):
        m.cylinder("bark", (0.0, 0.0, 0.0), 0.2, h * 0.55, segments=8, radius_top=0.13)
        m.cylinder("bark", (0.0, h * 0.4, 0.0), 0.07, h * 0.25, segments=6, rot=(0, 0, 35))
        for i, (dx, dy, dz, r) in enumerate([(0.0, 0.72, 0.0, 0.32), (0.22, 0.6, 0.1, 0.22), (-0.2, 0.62, -0.12, 0.24),
                                             (0.05, 0.88, -0.05, 0.2), (-0.08, 0.6, 0.22, 0.2)]):
            m.ellipsoid(crown if i % 2 == 0 else "leaf_dark", (dx * h, dy * h, dz * h), (r * h, r * h * 0.85, r * h),
                        segments=10, rings=6)
    return single(name, build)


def pine_tree():
    def build(m):
        m.cylinder("bark", (0.0, 0.0, 0.0), 0.16, 1.2, segments=8)
        for i, (y, r, hh) in enumerate([(0.9, 1.1, 1.6), (1.8, 0.85, 1.4), (2.6, 0.6, 1.2)]):
            m.cylinder("leaf_dark" if i % 2 else "leaf", (0.0, y, 0.0), r, hh, segments=9, radius_top=0.0, caps="flat")
    return single("PineTree", build)


def lamp_post():
    def build(m):
        m.cylinder("steel_dark", (0.0, 0.0, 0.0), 0.12, 0.3, segments=10, radius_top=0.08)
        m.cylinder("steel_dark", (0.0, 0.3, 0.0), 0.06, 3.6, segments=8, radius_top=0.045)
        m.cylinder("steel_dark", (0.0, 3.9, 0.0), 0.03, 0.6, segments=6, rot=(90, 0, 0))
        m.cylinder("steel_dark", (0.0, 3.75, 0.5), 0.2, 0.25, segments=10, radius_top=0.06)
        m.ellipsoid("lamp_glass", (0.0, 3.74, 0.5), (0.15, 0.07, 0.15), segments=10, rings=4)
    return single("LampPost", build)


def bus_stop():
    def build(m):
        m.box("steel", (0.0, 2.45, 0.0), (3.2, 0.1, 1.4))
        m.box("glass", (0.0, 1.2, -0.6), (3.2, 2.4, 0.05))
        for x in (-1.55, 1.55):
            m.box("steel_dark", (x, 1.2, -0.6), (0.08, 2.4, 0.08))
        m.box("wood", (0.0, 0.45, -0.35), (2.4, 0.05, 0.4))
        m.box("paint_blue", (0.0, 2.62, 0.0), (1.2, 0.25, 0.06))
    return single("BusStop", build)


def balloons():
    """A bunch of party balloons tied down; they bob on their strings."""
    p = Prop("Balloons")
    colours = ["toy_red", "toy_yellow", "toy_blue", "cloth_pink", "toy_green"]
    for i, c in enumerate(colours):
        a = i * 2 * math.pi / len(colours)
        top = (math.cos(a) * 0.25, 1.5 + 0.1 * (i % 2), math.sin(a) * 0.25)

        def build(m, c=c, top=top):
            m.ellipsoid(c, (0.0, 0.0, 0.0), (0.17, 0.21, 0.17), segments=10, rings=6)
            m.box("white", (-top[0] / 2, -top[1] / 2, -top[2] / 2), (0.01, top[1], 0.01),
                  rot=(math.degrees(math.atan2(top[2], top[1])), 0, -math.degrees(math.atan2(top[0], top[1]))))
        p.part("Balloon%d" % (i + 1), build, at=top)
    p.part("Weight", lambda m: m.box("steel_dark", (0.0, 0.04, 0.0), (0.1, 0.08, 0.1)))
    p.anim("Float", [("Balloon%d" % (i + 1), "rotation", [(0.0, (0, 0, 0)), (0.8 + 0.2 * i, (6, 0, -5)),
                                                          (1.6 + 0.4 * i, (0, 0, 0))]) for i in range(5)])
    return p.finish()


def bunting():
    def build(m):
        m.cylinder("white", (-2.0, 0.0, 0.0), 0.006, 4.0, segments=4, rot=(0, 0, -90))
        colours = ["toy_red", "toy_yellow", "toy_blue", "toy_green", "cloth_pink"]
        for i in range(16):
            x = -1.875 + i * 0.25
            m.box(colours[i % 5], (x, -0.09, 0.0), (0.16, 0.16, 0.01), rot=(0, 0, 45))
    return single("Bunting", build)


def music_box():
    """A small speaker; "Play" makes its cones pump and notes rise from it."""
    p = Prop("MusicBox")

    def body(m):
        m.box("black", (0.0, 0.2, 0.0), (0.5, 0.4, 0.3))
        m.box("light_red", (0.18, 0.35, 0.151), (0.04, 0.02, 0.005))

    def cone(m):
        m.cylinder("steel_dark", (0.0, 0.0, 0.0), 0.1, 0.02, segments=12, rot=(90, 0, 0))
        m.cylinder("steel", (0.0, 0.0, 0.02), 0.035, 0.01, segments=10, rot=(90, 0, 0))

    def note(m):
        m.ellipsoid("toy_yellow", (0.0, 0.0, 0.0), (0.04, 0.03, 0.02), segments=6, rings=3)
        m.box("toy_yellow", (0.035, 0.07, 0.0), (0.012, 0.14, 0.012))

    p.part("Body", body)
    p.part("ConeL", cone, at=(-0.12, 0.2, 0.15), parent="Body")
    p.part("ConeR", cone, at=(0.12, 0.2, 0.15), parent="Body")
    p.part("Note", note, at=(0.0, 0.3, 0.0))
    pulse = [(0.0, (1, 1, 1)), (0.12, (1.15, 1.15, 1.6)), (0.25, (1, 1, 1)), (0.37, (1.15, 1.15, 1.6)),
             (0.5, (1, 1, 1))]
    p.anim("Play", [("ConeL", "scale", pulse), ("ConeR", "scale", pulse),
                    ("Note", "translation", [(0.0, (0.0, 0.3, 0.0)), (0.5, (0.1, 0.7, 0.05)), (1.0, (0.0, 1.1, 0.0))]),
                    ("Note", "scale", [(0.0, (0.3, 0.3, 0.3)), (0.3, (1, 1, 1)), (0.8, (1, 1, 1)), (1.0, (0.2, 0.2, 0.2))])])
    return p.finish()


def sparkle():
    """Stars that twinkle over something just cleaned ("Sparkle")."""
    p = Prop("Sparkle")
    spots = [(0.0, 0.0, 0.0), (0.4, 0.2, 0.1), (-0.35, 0.15, -0.1), (0.15, -0.25, 0.2), (-0.2, 0.35, 0.15)]
    for i, at in enumerate(spots):
        p.part("Star%d" % (i + 1), lambda m: (m.box("lamp_glass", (0.0, 0.0, 0.0), (0.12, 0.02, 0.02)),
                                              m.box("lamp_glass", (0.0, 0.0, 0.0), (0.02, 0.12, 0.02))), at=at)
    p.anim("Sparkle", [("Star%d" % (i + 1), "scale", [(0.0, (0.1, 0.1, 0.1)), (0.2 + 0.12 * i, (1.5, 1.5, 1.5)),
                                                      (0.5 + 0.12 * i, (0.1, 0.1, 0.1)), (1.2, (0.1, 0.1, 0.1))])
                       for i in range(len(spots))] +
       [("Star%d" % (i + 1), "rotation", [(0.0, (0, 0, 0)), (0.6, (0, 0, 45)), (1.2, (0, 0, 90))]) for i in range(len(spots))])
    return p.finish()


def party_popper():
    """A party popper; "Pop" bursts its streamers out of the cone."""
    p = Prop("PartyPopper")
    p.part("Cone", lambda m: (m.cylinder("toy_yellow", (0.0, 0.0, 0.0), 0.02, 0.22, segments=8, radius_top=0.06),
                              m.cylinder("toy_red", (0.0, 0.1, 0.0), 0.045, 0.03, segments=8)))
    colours = ["toy_red", "toy_blue", "toy_green", "cloth_pink", "toy_yellow", "cloth_purple"]
    for i, c in enumerate(colours):
        p.part("Streamer%d" % (i + 1), lambda m, c=c: m.box(c, (0.0, 0.0, 0.0), (0.03, 0.12, 0.005)), at=(0.0, 0.2, 0.0))
    tracks = []
    for i in range(len(colours)):
        a = math.radians(i * 60.0)
        out = (math.cos(a) * 0.45, 0.6 + 0.1 * (i % 2), math.sin(a) * 0.45)
        tracks.append(("Streamer%d" % (i + 1), "translation", [(0.0, (0.0, 0.2, 0.0)), (0.25, out),
                                                                 (1.0, (out[0] * 1.2, out[1] - 0.45, out[2] * 1.2))]))
        tracks.append(("Streamer%d" % (i + 1), "rotation", [(0.0, (0, 0, 0)), (0.5, (90, i * 60, 0)), (1.0, (180, i * 60, 45))]))
    p.anim("Pop", tracks, loop=False)
    return p.finish()


# Vehicles --------------------------------------------------------------------------------------
def wheel(radius, width):
    def build(m):
        m.lathe("tyre", [(-width / 2, radius * 0.62, radius * 0.62, None), (-width / 2, radius * 0.95, radius * 0.95, None),
                         (-width / 2 * 0.8, radius, radius, None), (width / 2 * 0.8, radius, radius, None),
                         (width / 2, radius * 0.95, radius * 0.95, None), (width / 2, radius * 0.62, radius * 0.62, None)],
                segments=14, axis_rot=(0, 0, -90), caps="none")
        for side in (-1, 1):
            m.cylinder("rim", (side * width / 2 * 0.98, 0.0, 0.0), radius * 0.62, 0.01, segments=10,
                       rot=(0, 0, -90 * side))
            m.box("steel_dark", (side * width / 2 * 1.02, 0.0, 0.0), (0.01, radius * 0.9, radius * 0.16))
    return build


def car():
    """The family car, 1.8 m wide and 4 m long, its wheels 0.35 m in radius: "WheelFL", "WheelFR" turn
    under the steering pivots "SteerFL", "SteerFR" (about Y); "WheelRL", "WheelRR" at the back. A
    wheel turns about its X axis; each node sits at its wheel's centre."""
    p = Prop("Car")
    r, track, base = 0.35, 0.84, 1.3  # the wheels stand out of the body's sides a little

    def body(m):
        m.box("paint_red", (0.0, 0.64, 0.0), (1.7, 0.5, 3.96))
        m.box("paint_red", (0.0, 1.1, -0.3), (1.56, 0.44, 2.1), taper=0.85)
        m.box("glass", (0.0, 1.1, 0.76), (1.34, 0.36, 0.02), rot=(-35, 0, 0), taper=0.9)
        m.box("glass", (0.0, 1.1, -1.36), (1.34, 0.34, 0.02), rot=(30, 0, 0))
        for sx in (-1, 1):
            m.box("glass", (sx * 0.71, 1.11, -0.3), (0.02, 0.32, 1.8))
            m.box("lamp_glass", (sx * 0.6, 0.72, 1.985), (0.3, 0.12, 0.02))
            m.box("light_red", (sx * 0.62, 0.74, -1.985), (0.26, 0.12, 0.02))
            for z in (base, -base):  # the arch over each wheel
                m.box("black", (sx * 0.83, 0.66, z), (0.06, 0.08, 0.86))
            m.box("paint_red", (sx * 0.88, 1.04, 0.6), (0.12, 0.08, 0.14))
        m.box("steel_dark", (0.0, 0.46, 2.0), (1.66, 0.14, 0.1))
        m.box("steel_dark", (0.0, 0.46, -2.0), (1.66, 0.14, 0.1))
        m.box("black", (0.0, 0.62, 1.99), (0.7, 0.14, 0.02))
        m.box("steel", (0.0, 0.67, 2.0), (0.3, 0.1, 0.02))

    p.part("Body", body)
    spin_wheel = wheel(r, 0.24)
    for side, sx in (("L", 1), ("R", -1)):
        steer = p.part("SteerF" + side, at=(sx * track, r, base))
        p.part("WheelF" + side, spin_wheel, parent=steer)
        p.part("WheelR" + side, spin_wheel, at=(sx * track, r, -base))
    turns = [(n, "rotation", spin(0.6, "x")) for n in ("WheelFL", "WheelFR", "WheelRL", "WheelRR")]
    p.anim("Drive", turns)
    p.anim("Idle", [(n, "rotation", [(0.0, (0, 0, 0))]) for n in ("WheelFL", "WheelFR", "WheelRL", "WheelRR")])
    return p.finish()


def bus():
    """The school bus, 10 m long, 2.6 m wide, 2.8 m high, its front towards +Z; wheels as the car's."""
    p = Prop("Bus")
    r = 0.5

    def body(m):
        m.box("paint_yellow", (0.0, 1.5, 0.0), (2.6, 2.3, 10.0))
        m.box("paint_yellow", (0.0, 2.72, 0.0), (2.4, 0.15, 9.6))
        m.box("black", (0.0, 0.5, 0.0), (2.5, 0.4, 9.9))
        for sx in (-1, 1):
            for i in range(7):
                m.box("glass", (sx * 1.305, 2.0, -3.8 + i * 1.15), (0.02, 0.8, 0.95))
            m.box("black", (sx * 1.305, 1.3, 0.0), (0.02, 0.12, 9.6))
            m.box("lamp_glass", (sx * 0.95, 0.9, 5.005), (0.35, 0.2, 0.02))
            m.box("light_red", (sx * 1.0, 0.9, -5.005), (0.3, 0.25, 0.02))
        m.box("glass", (0.0, 2.0, 5.01), (2.3, 1.0, 0.02))
        m.box("glass", (1.305, 1.5, 4.2), (0.02, 1.9, 0.9))
        m.box("black", (0.0, 0.7, 5.06), (2.5, 0.2, 0.1))
        m.box("black", (0.0, 2.65, 4.95), (1.4, 0.25, 0.05))

    p.part("Body", body)
    build = wheel(r, 0.35)
    for side, sx in (("L", 1), ("R", -1)):
        steer = p.part("SteerF" + side, at=(sx * 1.05, r, 3.3))
        p.part("WheelF" + side, build, parent=steer)
        p.part("WheelR" + side, build, at=(sx * 1.05, r, -3.0))
    p.anim("Drive", [(n, "rotation", spin(0.9, "x")) for n in ("WheelFL", "WheelFR", "WheelRL", "WheelRR")])
    return p.finish()


MODELS = {
    "BedBlue": lambda: bed("BedBlue", "fabric_blue"),
    "BedPink": lambda: bed("BedPink", "fabric_pink"),
    "Desk": desk,
    "Wardrobe": wardrobe,
    "KitchenCounter": counter,
    "Stove": stove,
    "Fridge": fridge,
    "Table": table,
    "Stool": stool,
    "Chair": chair,
    "CoffeeTable": coffee_table,
    "Sofa": sofa,
    "Armchair": lambda: sofa("Armchair", 1.0, 1.0, "fabric_green", 1),
    "TV": tv,
    "TVPicture": lambda: tv(picture_only=True),
    "WashingMachine": washing_machine,
    "WashingMachineOpen": lambda: washing_machine("WashingMachineOpen", door_open=True),
    "LaundryShelf": laundry_shelf,
    "Bathtub": bathtub,
    "Sink": sink,
    "Toilet": toilet,
    "Door": front_door,
    "Basket": lambda: basket("Basket"),
    "BasketFull": lambda: basket("BasketFull", full=True),
    "Clothes": clothes,
    "Tray": tray,
    "Plates": plates,
    "PlateStack": lambda: stack("PlateStack"),
    "Cups": cups,
    "Dishes": dishes,
    "Lunch": lunch,
    "Pan": pan,
    "Cake": cake,
    "Juice": juice,
    "ToyCar": toy_car,
    "ToyBall": toy_ball,
    "Teddy": teddy,
    "ToyBox": toy_box,
    "Blocks": blocks,
    "Broom": broom,
    "WateringCan": watering_can,
    "Plant": potted_plant,
    "FlowerPot": lambda: potted_plant("FlowerPot", "paint_blue", 0.7, [(0.1, 0.7, 0.1), (-0.12, 0.65, 0.05),
                                                                       (0.0, 0.8, -0.1)]),
    "Bush": bush,
    "Flower": flower,
    "Sprinkler": sprinkler,
    "ShopShelf": shop_shelf,
    "ShopBasket": shop_basket,
    "Milk": milk,
    "Apples": apples,
    "Pasta": pasta,
    "Book": book,
    "Cushion": cushion,
    "Till": till,
    "ShoppingBags": shopping_bags,
    "SchoolBag": school_bag,
    "Football": football,
    "Goal": goal,
    "GoalNet": lambda: goal("GoalNet", posts=False),
    "Bench": bench,
    "Tree": tree,
    "PineTree": pine_tree,
    "LampPost": lamp_post,
    "BusStop": bus_stop,
    "Balloons": balloons,
    "Bunting": bunting,
    "MusicBox": music_box,
    "Sparkle": sparkle,
    "PartyPopper": party_popper,
    "Car": car,
    "Bus": bus,
}
