#!/usr/bin/env python3
"""Draws models as the generator wrote them, posed, into a PNG, without the game: a quick look at a
shape, a colour or a clip while working on the generator.

  preview.py OUT.png MODEL.glb[:CLIP[@SECONDS]][^ABOVE] ...   one picture per argument, side by side

ABOVE (metres) draws only the triangles above that height, framed close (^1.4: a grown-up's head).

A clip's pose is sampled at SECONDS (default 0) and the skin applied as the engine would (joint world
matrix times inverse bind matrix). The view looks at the model's front from a little to its left and
above; lighting is one sun and an ambient term. Standard library only, so it is slow but small."""
import json
import math
import struct
import sys
import zlib

SIZE = 360


def read_glb(path):
    data = open(path, "rb").read()
    jlen = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + jlen])
    binary = data[20 + jlen + 8:]
    return doc, binary


def accessor(doc, binary, i):
    a = doc["accessors"][i]
    view = doc["bufferViews"][a["bufferView"]]
    width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[a["type"]]
    fmt = {5126: "f", 5121: "B", 5123: "H", 5125: "I"}[a["componentType"]]
    start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    flat = struct.unpack_from("<%d%s" % (a["count"] * width, fmt), binary, start)
    return [flat[k * width:(k + 1) * width] for k in range(a["count"])] if width > 1 else list(flat)


def quat_mat(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def compose(t, r, s):
    m = quat_mat(r)
    return [[m[0][0] * s[0], m[0][1] * s[1], m[0][2] * s[2], t[0]],
            [m[1][0] * s[0], m[1][1] * s[1], m[1][2] * s[2], t[1]],
            [m[2][0] * s[0], m[2][1] * s[1], m[2][2] * s[2], t[2]], [0, 0, 0, 1]]


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def xform(m, v, w=1.0):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] + m[i][3] * w for i in range(3))


def sample(times, values, t, rotation):
    if t <= times[0]:
        return values[0]
    for k in range(1, len(times)):
        if t <= times[k]:
            u = (t - times[k - 1]) / (times[k] - times[k - 1])
            a, b = values[k - 1], values[k]
            if rotation and sum(x * y for x, y in zip(a, b)) < 0:
                b = tuple(-c for c in b)
            v = tuple(x + (y - x) * u for x, y in zip(a, b))
            if rotation:
                n = math.sqrt(sum(c * c for c in v))
                v = tuple(c / n for c in v)
            return v
    return values[-1]


def posed_triangles(path, clip, seconds):
    doc, binary = read_glb(path)
    nodes = doc["nodes"]
    local = [[list(n.get("translation", (0, 0, 0))), list(n.get("rotation", (0, 0, 0, 1))),
              list(n.get("scale", (1, 1, 1)))] for n in nodes]
    if clip:
        anims = [a for a in doc.get("animations", []) if a["name"] == clip]
        if not anims:
            raise SystemExit("%s has no animation %r" % (path, clip))
        for ch in anims[0]["channels"]:
            s = anims[0]["samplers"][ch["sampler"]]
            times, values = accessor(doc, binary, s["input"]), accessor(doc, binary, s["output"])
            slot = {"translation": 0, "rotation": 1, "scale": 2}[ch["target"]["path"]]
            local[ch["target"]["node"]][slot] = list(sample(times, values, seconds, slot == 1))
    world = [None] * len(nodes)

    def visit(i, parent):
        world[i] = mul(parent, compose(*local[i]))
        for c in nodes[i].get("children", []):
            visit(c, world[i])

    ident = [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
    for r in doc["scenes"][0]["nodes"]:
        visit(r, ident)
    tris = []
    for i, n in enumerate(nodes):
        if "mesh" not in n:
            continue
        skin = doc["skins"][n["skin"]] if "skin" in n else None
        joint_mats = None
        if skin:
            ibm = accessor(doc, binary, skin["inverseBindMatrices"])
            joint_mats = []
            for j, m in zip(skin["joints"], ibm):
                inv = [[m[c * 4 + r] for c in range(4)] for r in range(4)]
                joint_mats.append(mul(world[j], inv))
        for p in doc["meshes"][n["mesh"]]["primitives"]:
            pos = accessor(doc, binary, p["attributes"]["POSITION"])
            nor = accessor(doc, binary, p["attributes"]["NORMAL"])
            idx = accessor(doc, binary, p["indices"])
            mat = doc["materials"][p["material"]]
            colour = mat["pbrMetallicRoughness"]["baseColorFactor"][:3]
            glow = mat.get("emissiveFactor", (0, 0, 0))
            if skin:
                js = accessor(doc, binary, p["attributes"]["JOINTS_0"])
                ws = accessor(doc, binary, p["attributes"]["WEIGHTS_0"])
                out_p, out_n = [], []
                for v, nv, jj, ww in zip(pos, nor, js, ws):
                    acc_p, acc_n = [0.0, 0.0, 0.0], [0.0, 0.0, 0.0]
                    for j, w in zip(jj, ww):
                        if w:
                            pp, nn = xform(joint_mats[j], v), xform(joint_mats[j], nv, 0.0)
                            for k in range(3):
                                acc_p[k] += pp[k] * w
                                acc_n[k] += nn[k] * w
                    out_p.append(acc_p)
                    out_n.append(acc_n)
            else:
                out_p = [xform(world[i], v) for v in pos]
                out_n = [xform(world[i], v, 0.0) for v in nor]
            for k in range(0, len(idx), 3):
                tri = [idx[k], idx[k + 1], idx[k + 2]]
                tris.append(([out_p[t] for t in tri], [out_n[t] for t in tri], colour, glow))
    return tris


def render(tris, image, ox, size, yaw=-30.0, pitch=12.0, above=None):
    if above is not None:  # frame only what is higher than `above` (a face, a hand)
        tris = [t for t in tris if min(p[1] for p in t[0]) > above]
    pts = [p for t in tris for p in t[0]]
    lo = [min(p[k] for p in pts) for k in range(3)]
    hi = [max(p[k] for p in pts) for k in range(3)]
    centre = [(lo[k] + hi[k]) / 2 for k in range(3)]
    extent = max(hi[k] - lo[k] for k in range(3)) * 0.62 or 1.0
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    sun = (0.4, 0.8, 0.45)
    n = math.sqrt(sum(c * c for c in sun))
    sun = tuple(c / n for c in sun)

    def view(p):
        x, y, z = p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]
        x, z = x * cy + z * sy, -x * sy + z * cy  # turn about Y
        y, z = y * cp - z * sp, y * sp + z * cp  # tilt down
        return ((x / extent * 0.5 + 0.5) * size, (0.5 - y / extent * 0.5) * size, z)

    depth = [[-1e9] * size for _ in range(size)]
    for ps, ns, colour, glow in tris:
        a, b, c = (view(p) for p in ps)
        area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        if area == 0:
            continue
        x0, x1 = max(0, int(min(a[0], b[0], c[0]))), min(size - 1, int(max(a[0], b[0], c[0])) + 1)
        y0, y1 = max(0, int(min(a[1], b[1], c[1]))), min(size - 1, int(max(a[1], b[1], c[1])) + 1)
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px, py = x + 0.5, y + 0.5
                w0 = ((b[0] - px) * (c[1] - py) - (b[1] - py) * (c[0] - px)) / area
                w1 = ((c[0] - px) * (a[1] - py) - (c[1] - py) * (a[0] - px)) / area
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                z = w0 * a[2] + w1 * b[2] + w2 * c[2]
                if z <= depth[y][x]:
                    continue
                depth[y][x] = z
                nn = [w0 * ns[0][k] + w1 * ns[1][k] + w2 * ns[2][k] for k in range(3)]
                ln = math.sqrt(sum(v * v for v in nn)) or 1.0
                light = 0.35 + 0.65 * max(0.0, sum(nn[k] / ln * sun[k] for k in range(3)))
                image[y][ox + x] = tuple(min(255, int(255 * (colour[k] * light + glow[k]))) for k in range(3))


def write_png(path, image):
    h, w = len(image), len(image[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in image)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    items = argv[2:]
    image = [[(200, 210, 220)] * (SIZE * len(items)) for _ in range(SIZE)]
    for i, item in enumerate(items):
        item, _, above = item.partition("^")
        path, _, rest = item.partition(":")
        clip, _, seconds = rest.partition("@")
        render(posed_triangles(path, clip or None, float(seconds or 0)), image, i * SIZE, SIZE,
               above=float(above) if above else None)
    write_png(argv[1], image)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
