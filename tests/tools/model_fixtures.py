#!/usr/bin/env python3
"""Writes the small binary glTF models the engine's model tests load (tests/data/models) and the model
loader's fuzz seeds (fuzz/corpus/model_load). Run it again after changing it and commit what it writes:
    python3 tests/tools/model_fixtures.py

Rig.glb    the shared humanoid skeleton (17 joints) as boxes, one skinned mesh of two primitives (a
           vertex-coloured body, a textured head), clips "Walk" (LINEAR), "Idle" (STEP), "Wave"
           (CUBICSPLINE), "Carry" (arms only) and "Sit" (played once: extras "loop": false).
Door.glb   an unskinned door: a frame and a panel on a hinge node, clip "Open" (once).
Coordinates are glTF's: +Y up, the model faces +Z, its left is +X.
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MODELS = os.path.join(ROOT, "tests", "data", "models")
SEEDS = os.path.join(ROOT, "fuzz", "corpus", "model_load")

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125


class Gltf:
    def __init__(self):
        self.bin = bytearray()
        self.json = {"asset": {"version": "2.0", "generator": "tests/tools/model_fixtures.py"},
                     "buffers": [], "bufferViews": [], "accessors": []}

    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        v = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            v["target"] = target
        self.bin += data
        self.json["bufferViews"].append(v)
        return len(self.json["bufferViews"]) - 1

    def accessor(self, kind, component, rows, normalized=False, target=None, minmax=False):
        fmt = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}[component]
        flat = [x for r in rows for x in (r if isinstance(r, (list, tuple)) else [r])]
        data = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        if component in (UBYTE, USHORT) and kind != "SCALAR":
            # vertex attributes of small types are padded to four bytes an element
            width = {"VEC2": 2, "VEC3": 3, "VEC4": 4}[kind] * (1 if component == UBYTE else 2)
            if width % 4:
                pad = 4 - width % 4
                data = b"".join(data[i:i + width] + b"\0" * pad for i in range(0, len(data), width))
                v = self.view(data, target)
                self.json["bufferViews"][v]["byteStride"] = width + pad
            else:
                v = self.view(data, target)
        else:
            v = self.view(data, target)
        a = {"bufferView": v, "componentType": component, "count": len(rows), "type": kind}
        if normalized:
            a["normalized"] = True
        if minmax:
            cols = len(rows[0])
            a["min"] = [min(r[c] for r in rows) for c in range(cols)]
            a["max"] = [max(r[c] for r in rows) for c in range(cols)]
        self.json["accessors"].append(a)
        return len(self.json["accessors"]) - 1

    def glb(self):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.json["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.json, separators=(",", ":")).encode()
        while len(text) % 4:
            text += b" "
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(self.bin), 0x004E4942) + self.bin
        return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


def png(width, height, rgba):
    raw = b"".join(b"\0" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def quat(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return [axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h)]


def box(centre, size, colour):
    """24 vertices (4 a face), 36 indices, facing out."""
    cx, cy, cz = centre
    sx, sy, sz = (s / 2 for s in size)
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (0, 0, -1), (1, 0, 0)),
             ((0, 0, 1), (-1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, 1, 0))]
    pos, nrm, uv, col, idx = [], [], [], [], []
    for n, u, v in faces:
        base = len(pos)
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [n[i] + a * u[i] + b * v[i] for i in range(3)]
            pos.append([cx + p[0] * sx, cy + p[1] * sy, cz + p[2] * sz])
            nrm.append(list(n))
            uv.append([(a + 1) / 2, (1 - b) / 2])
            col.append(colour)
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return pos, nrm, uv, col, idx


# The shared skeleton: name, parent, rest translation (from the parent), the box drawn on it.
SKELETON = [
    ("Hips", None, (0, 1.0, 0), ((0, 0, 0), (0.34, 0.2, 0.2))),
    ("Spine", "Hips", (0, 0.12, 0), ((0, 0.1, 0), (0.3, 0.2, 0.18))),
    ("Chest", "Spine", (0, 0.2, 0), ((0, 0.12, 0), (0.38, 0.26, 0.2))),
    ("Neck", "Chest", (0, 0.26, 0), ((0, 0.04, 0), (0.1, 0.08, 0.1))),
    ("Head", "Neck", (0, 0.08, 0), ((0, 0.12, 0), (0.22, 0.24, 0.22))),
    ("UpperArm.L", "Chest", (0.24, 0.22, 0), ((0.0, -0.14, 0), (0.1, 0.28, 0.1))),
    ("LowerArm.L", "UpperArm.L", (0, -0.28, 0), ((0, -0.12, 0), (0.09, 0.24, 0.09))),
    ("Hand.L", "LowerArm.L", (0, -0.24, 0), ((0, -0.05, 0), (0.08, 0.1, 0.05))),
    ("UpperArm.R", "Chest", (-0.24, 0.22, 0), ((0.0, -0.14, 0), (0.1, 0.28, 0.1))),
    ("LowerArm.R", "UpperArm.R", (0, -0.28, 0), ((0, -0.12, 0), (0.09, 0.24, 0.09))),
    ("Hand.R", "LowerArm.R", (0, -0.24, 0), ((0, -0.05, 0), (0.08, 0.1, 0.05))),
    ("UpperLeg.L", "Hips", (0.1, -0.08, 0), ((0, -0.2, 0), (0.13, 0.4, 0.13))),
    ("LowerLeg.L", "UpperLeg.L", (0, -0.42, 0), ((0, -0.2, 0), (0.11, 0.4, 0.11))),
    ("Foot.L", "LowerLeg.L", (0, -0.42, 0), ((0, -0.04, 0.05), (0.1, 0.08, 0.22))),
    ("UpperLeg.R", "Hips", (-0.1, -0.08, 0), ((0, -0.2, 0), (0.13, 0.4, 0.13))),
    ("LowerLeg.R", "UpperLeg.R", (0, -0.42, 0), ((0, -0.2, 0), (0.11, 0.4, 0.11))),
    ("Foot.R", "LowerLeg.R", (0, -0.42, 0), ((0, -0.04, 0.05), (0.1, 0.08, 0.22))),
]


def rig():
    g = Gltf()
    names = [j[0] for j in SKELETON]
    world = {}
    for name, parent, t, _ in SKELETON:
        p = world[parent] if parent else (0, 0, 0)
        world[name] = tuple(p[i] + t[i] for i in range(3))

    def part(joints):
        pos, nrm, uv, col, idx, jnt, wgt = [], [], [], [], [], [], []
        for name in joints:
            j = names.index(name)
            c, size = SKELETON[j][3]
            w = world[name]
            shade = 0.45 + 0.5 * (j % 5) / 4
            p, n, u, k, i = box([w[a] + c[a] for a in range(3)], size, [shade, 0.4, 1.0 - shade * 0.5, 1.0])
            base = len(pos)
            pos += p
            nrm += n
            uv += u
            col += k
            idx += [base + x for x in i]
            jnt += [[j, 0, 0, 0]] * len(p)
            wgt += [[1.0, 0.0, 0.0, 0.0]] * len(p)
        return pos, nrm, uv, col, idx, jnt, wgt

    body = part([n for n in names if n != "Head"])
    head = part(["Head"])
    # One vertex of the body bends between the chest and the neck, so weights really blend.
    body[6][0] = [0.5, 0.5, 0.0, 0.0]
    body[5][0] = [names.index("Chest"), names.index("Neck"), 0, 0]

    def primitive(part_, material, colours):
        pos, nrm, uv, col, idx, jnt, wgt = part_
        attrs = {"POSITION": g.accessor("VEC3", FLOAT, pos, target=34962, minmax=True),
                 "NORMAL": g.accessor("VEC3", FLOAT, nrm, target=34962),
                 "TEXCOORD_0": g.accessor("VEC2", FLOAT, uv, target=34962),
                 "JOINTS_0": g.accessor("VEC4", UBYTE, jnt, target=34962),
                 "WEIGHTS_0": g.accessor("VEC4", FLOAT, wgt, target=34962)}
        if colours:
            attrs["COLOR_0"] = g.accessor("VEC4", UBYTE, [[round(x * 255) for x in c] for c in col],
                                          normalized=True, target=34962)
        return {"attributes": attrs, "indices": g.accessor("SCALAR", USHORT, idx, target=34963),
                "material": material, "mode": 4}

    g.json["meshes"] = [{"name": "Body", "primitives": [primitive(body, 0, True), primitive(head, 1, False)]}]
    texels = [255, 220, 180, 255, 240, 200, 160, 255, 240, 200, 160, 255, 255, 220, 180, 255]
    image_view = g.view(png(2, 2, texels))
    g.json["images"] = [{"bufferView": image_view, "mimeType": "image/png"}]
    g.json["samplers"] = [{"magFilter": 9728, "minFilter": 9728}]
    g.json["textures"] = [{"source": 0, "sampler": 0}]
    g.json["materials"] = [
        {"name": "Clothes", "pbrMetallicRoughness": {"baseColorFactor": [0.9, 0.9, 1.0, 1.0]}},
        {"name": "Skin", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "baseColorTexture": {"index": 0}}},
    ]
    nodes = [{"name": "Body", "mesh": 0, "skin": 0}]
    for name, parent, t, _ in SKELETON:
        nodes.append({"name": name, "translation": list(t)})
    for i, (name, parent, _, _) in enumerate(SKELETON):
        if parent:
            nodes[1 + names.index(parent)].setdefault("children", []).append(1 + i)
    ibm = []
    for name in names:
        w = world[name]
        ibm.append([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -w[0], -w[1], -w[2], 1])
    g.json["skins"] = [{"name": "Humanoid", "joints": list(range(1, 1 + len(names))),
                        "inverseBindMatrices": g.accessor("MAT4", FLOAT, ibm), "skeleton": 1}]
    g.json["nodes"] = nodes
    g.json["scenes"] = [{"nodes": [0, 1]}]
    g.json["scene"] = 0

    def node(name):
        return 1 + names.index(name)

    animations = []

    def clip(name, channels, extras=None):
        samplers, chans = [], []
        for target, path, interpolation, times, values in channels:
            inp = g.accessor("SCALAR", FLOAT, times, minmax=False)
            g.json["accessors"][inp]["min"] = [min(times)]
            g.json["accessors"][inp]["max"] = [max(times)]
            out = g.accessor("VEC4" if path == "rotation" else "VEC3", FLOAT, values)
            samplers.append({"input": inp, "output": out, "interpolation": interpolation})
            chans.append({"sampler": len(samplers) - 1, "target": {"node": node(target), "path": path}})
        a = {"name": name, "channels": chans, "samplers": samplers}
        if extras:
            a["extras"] = extras
        animations.append(a)

    X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)
    swing = [0.0, 0.5, 1.0]
    clip("Walk", [
        ("UpperLeg.L", "rotation", "LINEAR", swing, [quat(X, 30), quat(X, -30), quat(X, 30)]),
        ("UpperLeg.R", "rotation", "LINEAR", swing, [quat(X, -30), quat(X, 30), quat(X, -30)]),
        ("UpperArm.L", "rotation", "LINEAR", swing, [quat(X, -20), quat(X, 20), quat(X, -20)]),
        ("UpperArm.R", "rotation", "LINEAR", swing, [quat(X, 20), quat(X, -20), quat(X, 20)]),
        ("Hips", "translation", "LINEAR", [0.0, 0.25, 0.5, 0.75, 1.0],
         [[0, 1.0, 0], [0, 1.04, 0], [0, 1.0, 0], [0, 1.04, 0], [0, 1.0, 0]]),
    ])
    clip("Idle", [("Head", "rotation", "STEP", [0.0, 0.5, 1.0], [quat(Y, 0), quat(Y, 20), quat(Y, 0)])])
    # Cubic spline keys: in-tangent, value, out-tangent for each key.
    clip("Wave", [("UpperArm.R", "rotation", "CUBICSPLINE", [0.0, 1.0],
                   [[0, 0, 0, 0], quat(Z, 0), [0, 0, 0, 0], [0, 0, 0, 0], quat(Z, -120), [0, 0, 0, 0]])])
    clip("Carry", [("UpperArm.L", "rotation", "LINEAR", [0.0, 1.0], [quat(X, -70), quat(X, -70)]),
                   ("UpperArm.R", "rotation", "LINEAR", [0.0, 1.0], [quat(X, -70), quat(X, -70)])])
    clip("Sit", [("UpperLeg.L", "rotation", "LINEAR", [0.0, 0.5], [quat(X, 0), quat(X, -90)]),
                 ("UpperLeg.R", "rotation", "LINEAR", [0.0, 0.5], [quat(X, 0), quat(X, -90)]),
                 ("Hips", "translation", "LINEAR", [0.0, 0.5], [[0, 1.0, 0], [0, 0.55, 0]])], {"loop": False})
    g.json["animations"] = animations
    return g.glb()


def door():
    g = Gltf()

    def mesh_of(centre, size, colour, name):
        pos, nrm, uv, col, idx = box(centre, size, colour)
        return {"name": name, "primitives": [{
            "attributes": {"POSITION": g.accessor("VEC3", FLOAT, pos, minmax=True),
                           "NORMAL": g.accessor("VEC3", FLOAT, nrm)},
            "indices": g.accessor("SCALAR", UBYTE, idx), "material": 0}]}
    frame = mesh_of((0, 1.05, 0), (1.1, 2.1, 0.1), None, "Frame")
    # The frame has a second primitive: its step.
    pos, nrm, _, _, idx = box((0, 0.02, 0.1), (1.0, 0.04, 0.2), None)
    frame["primitives"].append({"attributes": {"POSITION": g.accessor("VEC3", FLOAT, pos, minmax=True),
                                               "NORMAL": g.accessor("VEC3", FLOAT, nrm)},
                                "indices": g.accessor("SCALAR", UBYTE, idx), "material": 1})
    panel = mesh_of((-0.45, 1.0, 0), (0.9, 2.0, 0.05), None, "Panel")
    g.json["meshes"] = [frame, panel]
    g.json["materials"] = [{"name": "Wood", "pbrMetallicRoughness": {"baseColorFactor": [0.55, 0.35, 0.2, 1]}},
                           {"name": "Stone", "pbrMetallicRoughness": {"baseColorFactor": [0.6, 0.6, 0.6, 1]}}]
    g.json["nodes"] = [{"name": "Frame", "mesh": 0, "children": [1]},
                       {"name": "Hinge", "translation": [0.45, 0, 0], "children": [2]},
                       {"name": "Panel", "mesh": 1}]
    g.json["scenes"] = [{"nodes": [0]}]
    g.json["scene"] = 0
    times = g.accessor("SCALAR", FLOAT, [0.0, 1.0])
    g.json["accessors"][times].update({"min": [0.0], "max": [1.0]})
    turn = g.accessor("VEC4", FLOAT, [quat((0, 1, 0), 0), quat((0, 1, 0), 90)])
    g.json["animations"] = [{"name": "Open", "extras": {"loop": False},
                             "samplers": [{"input": times, "output": turn}],
                             "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]}]
    return g.glb()


def main():
    os.makedirs(MODELS, exist_ok=True)
    os.makedirs(SEEDS, exist_ok=True)
    files = {"Rig.glb": rig(), "Door.glb": door()}
    for name, data in files.items():
        with open(os.path.join(MODELS, name), "wb") as f:
            f.write(data)
        with open(os.path.join(SEEDS, name), "wb") as f:
            f.write(data)
    # A seed for the container's own checks: a header that claims more bytes than there are.
    with open(os.path.join(SEEDS, "short.glb"), "wb") as f:
        f.write(files["Door.glb"][:40])


if __name__ == "__main__":
    main()
