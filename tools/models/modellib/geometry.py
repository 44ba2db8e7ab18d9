"""Low-poly shapes gathered into meshes: boxes with hard edges, and lathed shapes (rings swept along an
axis: limbs, heads, cushions, pots, wheels) whose shared vertices get smooth normals. Every vertex
may carry skin weights; a mesh keeps one primitive per palette colour.

Axes: Y up, +Z forward, metres. Rotations are Euler angles in degrees applied X, then Y, then Z
about the fixed axes (R = Rz * Ry * Rx)."""
import math

from modellib import palette

# Skin weights are multiples of 1/16, so four of them add up to exactly 1 in float32.
WEIGHT_STEP = 16


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    n = math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])
    return (0.0, 1.0, 0.0) if n < 1e-12 else (a[0] / n, a[1] / n, a[2] / n)


def rotation(euler):
    """3x3 matrix (rows) of Euler angles in degrees, X then Y then Z."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return mat_mul(rz, mat_mul(ry, rx))


def mat_mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def apply(m, v):
    return (m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2])


def quaternion(euler):
    """Unit quaternion (x, y, z, w) of the same rotation as `rotation(euler)`."""
    x, y, z = (math.radians(a) / 2 for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    # q = qz * qy * qx
    qw = cz * cy * cx + sz * sy * sx
    qx = cz * cy * sx - sz * sy * cx
    qy = cz * sy * cx + sz * cy * sx
    qz = sz * cy * cx - cz * sy * sx
    n = math.sqrt(qx * qx + qy * qy + qz * qz + qw * qw)
    q = (qx / n, qy / n, qz / n, qw / n)
    return q if q[3] >= 0 else tuple(-c for c in q)


def continuous(quats):
    """The same rotations with each quaternion's sign chosen next to the one before it, so a plain
    interpolation between keys takes the short way round."""
    out = []
    for q in quats:
        if out and sum(a * b for a, b in zip(out[-1], q)) < 0:
            q = tuple(-c for c in q)
        out.append(q)
    return out


def quantize_weights(pairs):
    """(joint, weight) pairs -> (joints[4], weights[4]): the four largest, normalised, in steps of
    1/16 that add up to exactly 1; unused slots are joint 0 with weight 0."""
    merged = {}
    for j, w in pairs:
        if w > 0:
            merged[j] = merged.get(j, 0.0) + w
    top = sorted(merged.items(), key=lambda jw: (-jw[1], jw[0]))[:4]
    total = sum(w for _, w in top)
    steps = [int(round(w / total * WEIGHT_STEP)) for _, w in top]
    steps[0] += WEIGHT_STEP - sum(steps)  # the rounding's remainder goes to the strongest joint
    kept = [(j, s) for (j, _), s in zip(top, steps) if s > 0]
    joints = [j for j, _ in kept] + [0] * (4 - len(kept))
    weights = [s / WEIGHT_STEP for _, s in kept] + [0.0] * (4 - len(kept))
    return joints, weights


class Mesh:
    """Shapes gathered by colour. Each shape is transformed by the current placement (`placed`)."""

    def __init__(self, skinned=False):
        self.skinned = skinned
        self.groups = {}  # colour name -> [positions, normals, skin, indices]
        self.order = []

    def _group(self, colour):
        if colour not in self.groups:
            self.groups[colour] = [[], [], [], []]
            self.order.append(colour)
        return self.groups[colour]

    def _emit(self, colour, positions, normals, triangles, skin):
        pos, nor, sk, idx = self._group(colour)
        base = len(pos)
        pos.extend(positions)
        nor.extend(normalize(n) for n in normals)
        if self.skinned:
            sk.extend(skin if isinstance(skin, list) else [skin] * len(positions))
        for t in triangles:
            idx.extend(base + i for i in t)

    def empty(self):
        return not self.order

    # Shapes --------------------------------------------------------------------------------------
    def box(self, colour, centre, size, rot=(0, 0, 0), skin=None, taper=1.0):
        """A box with hard edges; `taper` scales the top face in x and z (1: straight sides)."""
        m = rotation(rot)
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        corners = []
        for i in range(8):
            sx, sy, sz = (1 if i & 1 else -1), (1 if i & 2 else -1), (1 if i & 4 else -1)
            t = taper if sy > 0 else 1.0
            corners.append((sx * hx * t, sy * hy, sz * hz * t))
        faces = [(0, 4, 6, 2), (1, 3, 7, 5), (0, 1, 5, 4), (2, 6, 7, 3), (0, 2, 3, 1), (4, 5, 7, 6)]
        positions, normals, triangles = [], [], []
        for f in faces:
            quad = [corners[i] for i in f]
            n = normalize(cross(sub(quad[1], quad[0]), sub(quad[2], quad[0])))
            base = len(positions)
            for q in quad:
                positions.append(add(centre, apply(m, q)))
                normals.append(apply(m, n))
            triangles += [(base, base + 1, base + 2), (base, base + 2, base + 3)]
        self._emit(colour, positions, normals, triangles, quantize_weights(skin) if self.skinned else None)

    def lathe(self, colour, rings, segments=8, axis_rot=(0, 0, 0), origin=(0, 0, 0), caps="round",
              phase=0.0):
        """Rings swept along the local Y axis, then rotated by `axis_rot` and moved to `origin`.

        rings: (y, rx, rz, skin) or (y, rx, rz, skin, (cx, cz)) from one end to the other; a ring with
        rx = rz = 0 is a pole (a single vertex). skin: (joint, weight) pairs, a function of the local
        vertex position giving them, or None. caps: "round"
        closes open ends with a centre vertex sharing the rim (soft), "flat" with a hard-edged cap,
        "none" leaves them open. Side normals are smooth."""
        m = rotation(axis_rot)
        positions, skins, triangles, ring_index = [], [], [], []
        for ring in rings:
            y, rx, rz, skin = ring[:4]
            cx, cz = ring[4] if len(ring) > 4 else (0.0, 0.0)
            if rx == 0 and rz == 0:
                ring_index.append([len(positions)])
                positions.append((cx, y, cz))
                skins.append(skin(positions[-1]) if callable(skin) else skin)
                continue
            idx = []
            for s in range(segments):
                a = 2 * math.pi * (s + phase) / segments
                idx.append(len(positions))
                positions.append((cx + rx * math.sin(a), y, cz + rz * math.cos(a)))
                skins.append(skin(positions[-1]) if callable(skin) else skin)
            ring_index.append(idx)
        for lo, hi in zip(ring_index, ring_index[1:]):
            for s in range(segments):
                a0, a1 = lo[s % len(lo)], lo[(s + 1) % len(lo)]
                b0, b1 = hi[s % len(hi)], hi[(s + 1) % len(hi)]
                if len(lo) == 1:
                    triangles.append((a0, b1, b0))
                elif len(hi) == 1:
                    triangles.append((a0, a1, b0))
                else:
                    triangles += [(a0, a1, b1), (a0, b1, b0)]
        # Rings may run either way along the axis; the faces must still face outward.
        downward = rings[-1][0] < rings[0][0]
        if downward:
            triangles = [(a, c, b) for a, b, c in triangles]
        caps_flat = []
        if caps == "round":
            for end, flip in ((0, True), (len(ring_index) - 1, False)):
                ring = ring_index[end]
                if len(ring) == 1:
                    continue
                centre = len(positions)
                cy = rings[end][0]
                c = rings[end][4] if len(rings[end]) > 4 else (0.0, 0.0)
                positions.append((c[0], cy, c[1]))
                skins.append(rings[end][3](positions[-1]) if callable(rings[end][3]) else rings[end][3])
                for s in range(segments):
                    a, b = ring[s], ring[(s + 1) % segments]
                    triangles.append((centre, b, a) if flip != downward else (centre, a, b))
        elif caps == "flat":
            caps_flat = [(0, True), (len(ring_index) - 1, False)]
        normals = _smooth_normals(positions, triangles)
        self._emit(colour, [add(origin, apply(m, p)) for p in positions], [apply(m, n) for n in normals],
                   triangles, [quantize_weights(s) if s else None for s in skins] if self.skinned else None)
        for end, flip in caps_flat:
            flip = flip != downward
            ring = ring_index[end]
            if len(ring) == 1:
                continue
            y, _, _, skin = rings[end][:4]
            c = rings[end][4] if len(rings[end]) > 4 else (0.0, 0.0)
            n = (0.0, -1.0 if flip else 1.0, 0.0)
            cap = [positions[i] for i in ring] + [(c[0], y, c[1])]
            tris = [((len(ring), (s + 1) % segments, s) if flip else (len(ring), s, (s + 1) % segments))
                    for s in range(segments)]
            cap_skin = None
            if self.skinned:
                centre_skin = skin((c[0], y, c[1])) if callable(skin) else skin
                cap_skin = [quantize_weights(skins[i]) for i in ring] + [quantize_weights(centre_skin)]
            self._emit(colour, [add(origin, apply(m, p)) for p in cap], [apply(m, n)] * len(cap), tris, cap_skin)

    def ellipsoid(self, colour, centre, radii, segments=8, rings=5, rot=(0, 0, 0), skin=None, cut=180.0):
        """A smooth ellipsoid. `cut` (degrees from the top pole) trims it: 180 whole, 90 the upper
        half (a dome, closed flat-ish by a soft cap)."""
        ring_list = []
        for r in range(rings + 1):
            theta = math.radians(cut) * (1 - r / rings)
            s = 0.0 if r == rings or (r == 0 and cut >= 180.0) else math.sin(theta)
            ring_list.append((radii[1] * math.cos(theta), radii[0] * s, radii[2] * s, skin))
        self.lathe(colour, ring_list, segments, axis_rot=rot, origin=centre)

    def cylinder(self, colour, centre, radius, height, segments=10, rot=(0, 0, 0), skin=None, radius_top=None,
                 caps="flat"):
        """Upright cylinder (or cone frustum) standing on `centre` before `rot` turns it."""
        rt = radius if radius_top is None else radius_top
        self.lathe(colour, [(0.0, radius, radius, skin), (height, rt, rt, skin)], segments, axis_rot=rot,
                   origin=centre, caps=caps)

    # Output --------------------------------------------------------------------------------------
    def primitives(self, doc):
        """glTF primitives, one per colour, with the palette's materials made in `doc`."""
        from modellib.gltf import Primitive
        out = []
        for colour in self.order:
            pos, nor, sk, idx = self.groups[colour]
            joints = weights = None
            if self.skinned:
                assert all(s is not None for s in sk), "a skinned mesh has a shape without weights"
                joints = [s[0] for s in sk]
                weights = [s[1] for s in sk]
            out.append(Primitive(pos, nor, idx, palette.material(doc, colour), joints, weights))
        return out


def _smooth_normals(positions, triangles):
    acc = [(0.0, 0.0, 0.0)] * len(positions)
    for a, b, c in triangles:
        n = cross(sub(positions[b], positions[a]), sub(positions[c], positions[a]))  # area-weighted
        acc[a], acc[b], acc[c] = add(acc[a], n), add(acc[b], n), add(acc[c], n)
    return [normalize(n) for n in acc]
