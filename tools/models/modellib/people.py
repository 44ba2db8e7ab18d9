"""People: a Look (build, skin, hair, clothes) made into one skinned mesh on the shared skeleton, with
the clips of clips.py, written as a .glb.

A person's file holds, at its root, the node "Body" (the skinned mesh) and the joint tree from "Hips";
the skin's inverse bind matrices undo each joint's rest position (joints are unrotated at rest)."""
from modellib import clips as clipdefs
from modellib.geometry import Mesh, continuous, quaternion
from modellib.gltf import Document
from modellib.skeleton import JOINTS, PARENT, Build, local_offsets

J = {name: i for i, name in enumerate(JOINTS)}


class Look:
    """What a person wears and how they are built.

    hair: "short", "crop", "long", "bob", "ponytail", "bun", "curly", "pigtails", "bald"
    top: "tshirt" (short sleeves), "shirt" (long sleeves), "vest" (no sleeves), "dress"
    bottom: "trousers", "shorts", "skirt" (ignored under a dress)"""

    def __init__(self, build, skin, hair, hair_colour, top, top_colour, bottom, bottom_colour, shoes,
                 beard=False, glasses=False, collar=None):
        self.build, self.skin, self.hair, self.hair_colour = build, skin, hair, hair_colour
        self.top, self.top_colour, self.bottom, self.bottom_colour = top, top_colour, bottom, bottom_colour
        self.shoes, self.beard, self.glasses, self.collar = shoes, beard, glasses, collar


def blend(a, b, t):
    """Skin weights moving from joint a (t = 0) to joint b (t = 1)."""
    return [(J[a], 1.0 - t), (J[b], t)]


def only(joint):
    return [(J[joint], 1.0)]


def body_mesh(look):
    b = look.build
    p = b.joints()
    s = b.height / 1.75
    m = Mesh(skinned=True)
    hip_y, spine_y, chest_y, neck_y, head_y = (p[k][1] for k in ("Hips", "Spine", "Chest", "Neck", "Head"))
    shoulder_y = p["UpperArm.L"][1]
    depth = b.depth

    # Torso: the top (shirt, dress) from the waist up; the trousers' seat below it.
    dress = look.top == "dress"
    top_rings = [
        (hip_y - 0.02 * s, b.waist * 1.02, depth * 0.98 + b.belly * 0.6, blend("Hips", "Spine", 0.25)),
        (spine_y, b.waist + b.belly * 0.3, depth + b.belly, only("Spine")),
        (chest_y, b.chest, depth * 1.05 + b.belly * 0.4, blend("Spine", "Chest", 0.75)),
        (shoulder_y - 0.02 * s, b.shoulders / 2 + b.arm * 0.4, depth * 0.95, only("Chest")),
        (neck_y, b.chest * 0.35, depth * 0.5, blend("Chest", "Neck", 0.25)),
    ]
    if dress:
        top_rings = top_rings[:1] + top_rings
        top_rings[0] = (hip_y - 0.02 * s, b.waist * 1.02, depth, blend("Hips", "Spine", 0.25))
    m.lathe(look.top_colour, top_rings, segments=10)
    if look.collar:
        m.lathe(look.collar, [(neck_y - 0.03 * s, b.chest * 0.42, depth * 0.6, only("Chest")),
                              (neck_y + 0.01 * s, b.chest * 0.36, depth * 0.52, only("Chest"))], segments=10,
                caps="none")
    seat_colour = look.top_colour if dress else look.bottom_colour
    m.lathe(seat_colour, [
        (hip_y - 0.1 * s, b.hips * 0.44, depth * 0.85, only("Hips")),
        (hip_y + 0.04 * s, b.waist * 0.98, depth * 0.92, only("Hips")),
    ], segments=10)

    # Skirt or dress: a flared cone from the waist, its hem following the legs a little.
    if dress or look.bottom == "skirt":
        hem = p["LowerLeg.L"][1] + (0.06 if dress else 0.16) * s

        def skirt_skin(v):
            t = max(0.0, min(1.0, (hip_y - v[1]) / (hip_y - hem)))
            side = "L" if v[0] > 0 else "R"
            w = 0.5 * t if abs(v[0]) > 0.02 else 0.0
            return [(J["Hips"], 1.0 - w), (J["UpperLeg." + side], w)]

        colour = look.top_colour if dress else look.bottom_colour
        m.lathe(colour, [(hem, b.hips * 0.62, depth * 1.35, skirt_skin),
                         ((hem + hip_y) / 2, b.hips * 0.55, depth * 1.15, skirt_skin),
                         (hip_y + 0.02 * s, b.waist * 1.06, depth * 1.0, skirt_skin)], segments=12, caps="none")

    # Neck and head.
    m.lathe(look.skin, [(neck_y - 0.02 * s, 0.05 * s, 0.05 * s, only("Neck")),
                        (head_y + 0.02 * s, 0.045 * s, 0.045 * s, blend("Neck", "Head", 0.5))], segments=8)
    hs = b.head_size() * 1.08
    hc = (0.0, head_y + hs * 0.48, 0.005)
    hr = (hs * 0.44, hs * 0.52, hs * 0.47)
    m.ellipsoid(look.skin, hc, hr, segments=12, rings=7, skin=only("Head"))
    # face: eyes, nose, ears
    for side in (1, -1):
        m.ellipsoid("eye", (side * hr[0] * 0.38, hc[1] + hr[1] * 0.08, hc[2] + hr[2] * 0.9),
                    (hs * 0.045, hs * 0.06, hs * 0.03), segments=6, rings=3, skin=only("Head"))
        m.ellipsoid(look.skin, (side * hr[0] * 0.98, hc[1], hc[2]), (hs * 0.05, hs * 0.09, hs * 0.06), segments=6,
                    rings=3, skin=only("Head"))
    m.ellipsoid(look.skin, (0.0, hc[1] - hr[1] * 0.08, hc[2] + hr[2] * 0.98), (hs * 0.05, hs * 0.06, hs * 0.05),
                segments=6, rings=3, skin=only("Head"))
    m.ellipsoid("mouth", (0.0, hc[1] - hr[1] * 0.42, hc[2] + hr[2] * 0.86), (hs * 0.09, hs * 0.025, hs * 0.03),
                segments=6, rings=3, skin=only("Head"))
    if look.glasses:
        for side in (1, -1):
            m.lathe("black", [(0.0, hs * 0.09, hs * 0.09, only("Head")), (hs * 0.02, hs * 0.09, hs * 0.09, only("Head"))],
                    segments=8, axis_rot=(90, 0, 0),
                    origin=(side * hr[0] * 0.38, hc[1] + hr[1] * 0.08, hc[2] + hr[2] * 0.93), caps="none")
        m.box("black", (0.0, hc[1] + hr[1] * 0.1, hc[2] + hr[2] * 0.97), (hs * 0.12, hs * 0.02, hs * 0.02),
              skin=only("Head"))
    if look.beard:
        m.ellipsoid(look.hair_colour, (0.0, hc[1] - hr[1] * 0.5, hc[2] + hr[2] * 0.45),
                    (hr[0] * 0.85, hr[1] * 0.5, hr[2] * 0.6), segments=10, rings=4, skin=only("Head"))
    hair(m, look, hc, hr, hs)

    # Arms: skin all the way, a sleeve over the upper part.
    sleeve_to = {"tshirt": 0.45, "shirt": 0.97, "vest": 0.0, "dress": 0.3}[look.top]
    for side in ("L", "R"):
        sx = 1 if side == "L" else -1
        up, lo, hand = p["UpperArm." + side], p["LowerArm." + side], p["Hand." + side]
        ua, la, ha = "UpperArm." + side, "LowerArm." + side, "Hand." + side
        r = b.arm

        def arm_ring(y, rad, w):
            x = up[0] + (hand[0] - up[0]) * (up[1] - y) / (up[1] - hand[1])
            return (y, rad, rad, w, (x, 0.0))

        skin_rings = [
            arm_ring(up[1] + r * 0.9, 0.0, blend("Chest", ua, 0.5)),
            arm_ring(up[1] + r * 0.5, r * 0.85, blend("Chest", ua, 0.75)),
            arm_ring(up[1] - 0.05 * s, r, only(ua)),
            arm_ring(lo[1] + 0.03 * s, r * 0.85, only(ua)),
            arm_ring(lo[1], r * 0.82, blend(ua, la, 0.5)),
            arm_ring(lo[1] - 0.04 * s, r * 0.8, only(la)),
            arm_ring(hand[1] + 0.01 * s, r * 0.62, blend(la, ha, 0.25)),
        ]
        m.lathe(look.skin, skin_rings, segments=8)
        if sleeve_to > 0:
            end_y = up[1] - (up[1] - hand[1]) * sleeve_to
            t_elbow = (up[1] - end_y) / (up[1] - lo[1])
            sleeve = [arm_ring(up[1] + r * 1.05, 0.0, blend("Chest", ua, 0.5)),
                      arm_ring(up[1] + r * 0.55, r * 1.12, blend("Chest", ua, 0.75)),
                      arm_ring(up[1] - 0.05 * s, r * 1.22, only(ua))]
            if t_elbow < 0.9:
                sleeve.append(arm_ring(end_y, r * 1.22, only(ua)))
            else:
                sleeve += [arm_ring(lo[1] + 0.03 * s, r * 1.1, only(ua)), arm_ring(lo[1], r * 1.06, blend(ua, la, 0.5)),
                           arm_ring(end_y, r * 0.86, only(la))]
            m.lathe(look.top_colour, sleeve, segments=8, caps="none")
        # hand: a mitten, thumb forward
        m.ellipsoid(look.skin, (hand[0] + sx * 0.005, hand[1] - 0.06 * s, 0.005),
                    (0.03 * s, 0.065 * s, 0.045 * s), segments=8, rings=4, skin=only(ha))
        m.ellipsoid(look.skin, (hand[0] - sx * 0.0, hand[1] - 0.04 * s, 0.035 * s), (0.015 * s, 0.03 * s, 0.015 * s),
                    segments=6, rings=3, rot=(-30, 0, 0), skin=only(ha))

    # Legs: trousers (or bare legs under shorts and skirts), then shoes.
    for side in ("L", "R"):
        ul, ll, ft = p["UpperLeg." + side], p["LowerLeg." + side], p["Foot." + side]
        un, ln, fn = "UpperLeg." + side, "LowerLeg." + side, "Foot." + side
        x, r = ul[0], b.leg
        if look.bottom == "trousers" and not dress:
            m.lathe(look.bottom_colour, [
                (hip_y + 0.02 * s, r * 1.1, r * 1.1, blend("Hips", un, 0.5), (x * 0.8, 0.0)),
                (ul[1] - 0.08 * s, r * 1.05, r * 1.05, only(un), (x, 0.0)),
                (ll[1] + 0.04 * s, r * 0.82, r * 0.82, only(un), (x, 0.0)),
                (ll[1], r * 0.8, r * 0.8, blend(un, ln, 0.5), (x, 0.0)),
                (ll[1] - 0.05 * s, r * 0.76, r * 0.76, only(ln), (x, 0.0)),
                (ft[1] + 0.03 * s, r * 0.72, r * 0.72, only(ln), (x, 0.0)),
            ], segments=8, caps="none")
        else:
            bare_from = ul[1] - 0.05 * s
            if look.bottom == "shorts" and not dress:
                m.lathe(look.bottom_colour, [
                    (hip_y + 0.02 * s, r * 1.12, r * 1.12, blend("Hips", un, 0.5), (x * 0.8, 0.0)),
                    (ul[1] - 0.06 * s, r * 1.12, r * 1.12, only(un), (x, 0.0)),
                    (ul[1] - (ul[1] - ll[1]) * 0.55, r * 1.08, r * 1.08, only(un), (x, 0.0))], segments=8, caps="none")
            m.lathe(look.skin, [
                (bare_from, r * 0.95, r * 0.95, blend("Hips", un, 0.75), (x, 0.0)),
                (ll[1] + 0.04 * s, r * 0.7, r * 0.7, only(un), (x, 0.0)),
                (ll[1], r * 0.68, r * 0.68, blend(un, ln, 0.5), (x, 0.0)),
                (ll[1] - 0.06 * s, r * 0.66, r * 0.66, only(ln), (x, 0.0)),
                (ft[1] + 0.02 * s, r * 0.5, r * 0.5, only(ln), (x, 0.0)),
            ], segments=8, caps="none")
        # shoe: a rounded box from heel to toe
        m.lathe(look.shoes, [
            (-0.055 * s, 0.0, 0.0, only(fn)),
            (-0.045 * s, 0.045 * s, 0.045 * s, only(fn)),
            (0.03 * s, 0.05 * s, 0.048 * s, blend(ln, fn, 0.875)),
            (0.13 * s, 0.048 * s, 0.035 * s, only(fn), (0.0, 0.01 * s)),
            (0.17 * s, 0.0, 0.0, only(fn), (0.0, 0.012 * s)),
        ], segments=8, axis_rot=(90, 0, 0), origin=(x, 0.047 * s, 0.0))
    return m


def hair(m, look, hc, hr, hs):
    style, c, sk = look.hair, look.hair_colour, only("Head")
    grow = (hr[0] * 1.1, hr[1] * 1.08, max(hr[1], hr[2]) * 1.06)  # round enough to cover the head when tilted
    up = (hc[0], hc[1] + hr[1] * 0.04, hc[2] - hr[2] * 0.04)
    if style == "bald":
        m.ellipsoid(c, (0.0, hc[1] - hr[1] * 0.05, hc[2] - hr[2] * 0.35), (hr[0] * 1.04, hr[1] * 0.5, hr[2] * 0.75),
                    segments=10, rings=4, skin=sk, cut=70)
        return
    cut = {"crop": 92, "short": 102, "curly": 112}.get(style, 116)
    # tilted back, so the hair comes lower at the back of the head than over the forehead
    m.ellipsoid(c, up, grow, segments=12, rings=6, skin=sk, cut=cut, rot=(-50, 0, 0))
    if style in ("long", "bob"):
        drop = 0.95 if style == "long" else 0.55
        m.ellipsoid(c, (0.0, hc[1] - hr[1] * drop * 0.55, hc[2] - hr[2] * 0.5),
                    (hr[0] * 1.1, hr[1] * (0.7 + drop * 0.5), hr[2] * 0.62), segments=12, rings=5, skin=sk)
    elif style == "ponytail":
        m.ellipsoid(c, (0.0, hc[1] + hr[1] * 0.3, hc[2] - hr[2] * 1.05), (hs * 0.07, hs * 0.07, hs * 0.07), segments=8,
                    rings=4, skin=sk)
        m.ellipsoid(c, (0.0, hc[1] - hr[1] * 0.2, hc[2] - hr[2] * 1.15), (hs * 0.08, hs * 0.3, hs * 0.08),
                    segments=8, rings=5, rot=(12, 0, 0), skin=sk)
    elif style == "bun":
        m.ellipsoid(c, (0.0, hc[1] + hr[1] * 0.85, hc[2] - hr[2] * 0.45), (hs * 0.17, hs * 0.15, hs * 0.17),
                    segments=10, rings=5, skin=sk)
    elif style == "pigtails":
        for side in (1, -1):
            m.ellipsoid(c, (side * hr[0] * 1.1, hc[1] + hr[1] * 0.1, hc[2] - hr[2] * 0.3),
                        (hs * 0.1, hs * 0.2, hs * 0.1), segments=8, rings=4, rot=(0, 0, side * 25), skin=sk)
    elif style == "curly":
        for i, (dx, dy, dz) in enumerate([(0.6, 0.55, 0.2), (-0.6, 0.55, 0.2), (0.0, 0.8, 0.3), (0.75, 0.2, -0.3),
                                          (-0.75, 0.2, -0.3), (0.0, 0.55, -0.7), (0.4, 0.85, -0.2),
                                          (-0.4, 0.85, -0.2)]):
            m.ellipsoid(c, (hc[0] + hr[0] * dx, hc[1] + hr[1] * dy, hc[2] + hr[2] * dz),
                        (hs * 0.17, hs * 0.16, hs * 0.17), segments=7, rings=4, skin=sk)


def _still(channel):
    """A channel whose value never changes keeps one key: the clip still sets that joint, for less."""
    node, path, times, values = channel
    if all(max(abs(a - b) for a, b in zip(v, values[0])) < 1e-6 for v in values):
        return node, path, [0.0], [values[0]]
    return channel


def person_doc(name, look, clip_names):
    """The .glb document of a person: the skinned body, the skeleton and the named clips."""
    doc = Document(name)
    world = look.build.joints()
    offsets = local_offsets(world)
    nodes = {}
    for j in JOINTS:
        nodes[j] = doc.add_node(j, translation=offsets[j])
    for j in JOINTS:
        doc.set_children(nodes[j], [nodes[c] for c in JOINTS if PARENT[c] == j])
    mesh = body_mesh(look)
    body = doc.add_node("Body", mesh=doc.add_mesh(name, mesh.primitives(doc)))
    inverse = []
    for j in JOINTS:
        x, y, z = world[j]
        inverse.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
    doc.set_skin(body, doc.add_skin(name, [nodes[j] for j in JOINTS], inverse, nodes["Hips"]))
    for clip_name in clip_names:
        clip = clipdefs.make(clip_name, look.build)
        channels = []
        for joint, times, values in clip.rotations():
            channels.append(_still((nodes[joint], "rotation", times, continuous([quaternion(v) for v in values]))))
        hips_times, hips_values = clip.hips(world["Hips"])
        if hips_times:
            channels.append(_still((nodes["Hips"], "translation", hips_times, hips_values)))
        doc.add_animation(clip_name, channels, loop=clip.loop)
    doc.set_scene([body, nodes["Hips"]])
    return doc


__all__ = ["Build", "Look", "person_doc"]
