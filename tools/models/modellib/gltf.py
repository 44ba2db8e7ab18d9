"""A small binary glTF 2.0 (.glb) writer: one buffer, one buffer view per accessor, materials, meshes,
nodes, skins and animations. Output is the same bytes for the same input: keys are written in the
order they are added, floats go through float32 before they reach the JSON, and no time or path is
recorded.

Typical use:
    doc = Document("Bed")
    mesh = doc.add_mesh("Bed", [Primitive(...), ...])
    root = doc.add_node("Bed", mesh=mesh)
    doc.set_scene([root])
    open(path, "wb").write(doc.glb())
"""
import json
import struct

FLOAT, UNSIGNED_BYTE, UNSIGNED_SHORT, UNSIGNED_INT = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
_WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
_PACK = {FLOAT: "f", UNSIGNED_BYTE: "B", UNSIGNED_SHORT: "H", UNSIGNED_INT: "I"}


def f32(v):
    """The float32 nearest to v, as a Python float (what the file will hold)."""
    return struct.unpack("<f", struct.pack("<f", v))[0]


def _clean(v):
    """A float32 value written short: the shortest decimal that reads back as the same float32."""
    v = f32(v)
    for digits in range(1, 10):
        s = float("%.*g" % (digits, v))
        if f32(s) == v:
            return 0.0 if s == 0 else s
    return v


class Primitive:
    """One draw: triangle indices into vertex arrays that share a material.

    positions, normals: lists of (x, y, z); joints: lists of 4 joint indices; weights: lists of 4
    floats summing to 1 (both or neither); indices: flat list of vertex indices, three a triangle."""

    def __init__(self, positions, normals, indices, material, joints=None, weights=None):
        self.positions = positions
        self.normals = normals
        self.indices = indices
        self.material = material
        self.joints = joints
        self.weights = weights


class Document:
    def __init__(self, name):
        self.name = name
        self.bin = bytearray()
        self.pools = {}  # pool -> (target, bytes)
        self.pool_order = []
        self.shared = {}
        self.buffer_views = []
        self.accessors = []
        self.materials = []
        self.material_index = {}
        self.meshes = []
        self.nodes = []
        self.skins = []
        self.animations = []
        self.scene_nodes = []

    # Buffers -------------------------------------------------------------------------------------
    def accessor(self, values, kind, component=FLOAT, target=None, bounds=False, normalized=False, pool=None):
        """Adds an accessor over `values` (flat numbers, or tuples of the kind's width); returns its
        index. `bounds` writes min and max (required for positions and animation times). Accessors of
        the same bytes and layout are made once and shared. Accessors of one `pool` share a buffer
        view (animation data, inverse bind matrices, indices); without one an accessor gets a view of
        its own (vertex attributes: a shared view would need an interleaving stride)."""
        width = _WIDTH[kind]
        flat = []
        for v in values:
            if isinstance(v, (tuple, list)):
                assert len(v) == width, (kind, v)
                flat.extend(v)
            else:
                flat.append(v)
        assert len(flat) % width == 0 and flat
        count = len(flat) // width
        if component == FLOAT:
            flat = [f32(x) for x in flat]
        data = struct.pack("<%d%s" % (len(flat), _PACK[component]), *flat)
        key = (data, kind, component, target, bounds, normalized, pool)
        if key in self.shared:
            return self.shared[key]
        if pool is None:
            pool = len(self.pools)
        if pool not in self.pools:
            self.pools[pool] = (target, bytearray())
            self.pool_order.append(pool)
        data_pool = self.pools[pool][1]
        while len(data_pool) % 4:
            data_pool.append(0)
        acc = {"bufferView": pool, "byteOffset": len(data_pool), "componentType": component, "count": count,
               "type": kind}
        data_pool.extend(data)
        if normalized:
            acc["normalized"] = True
        if bounds:
            cols = [flat[i::width] for i in range(width)]
            clean = _clean if component == FLOAT else int
            acc["min"] = [clean(min(c)) for c in cols]
            acc["max"] = [clean(max(c)) for c in cols]
            if component == FLOAT:  # the shortened decimals must still be the exact float32 bounds
                assert [f32(x) for x in acc["min"]] == [min(c) for c in cols]
        self.accessors.append(acc)
        self.shared[key] = len(self.accessors) - 1
        return self.shared[key]

    def _lay_out(self):
        """Places the pools in the buffer, one view each, and points the accessors at them."""
        views, where = [], {}
        for pool in self.pool_order:
            target, data = self.pools[pool]
            while len(self.bin) % 4:
                self.bin.append(0)
            view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
            if target is not None:
                view["target"] = target
            self.bin.extend(data)
            where[pool] = len(views)
            views.append(view)
        for acc in self.accessors:
            acc["bufferView"] = where[acc["bufferView"]]
            if acc["byteOffset"] == 0:
                del acc["byteOffset"]
        self.buffer_views = views
        self.pools, self.pool_order = {}, []

    # Content -------------------------------------------------------------------------------------
    def material(self, name, colour, emissive=None, roughness=0.85):
        """The material of a palette colour, made once per name; returns its index."""
        if name in self.material_index:
            return self.material_index[name]
        m = {"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": [_clean(c) for c in colour], "metallicFactor": 0.0, "roughnessFactor": roughness}}
        if emissive is not None:
            m["emissiveFactor"] = [_clean(c) for c in emissive]
        self.materials.append(m)
        self.material_index[name] = len(self.materials) - 1
        return self.material_index[name]

    def add_mesh(self, name, primitives):
        prims = []
        for p in primitives:
            attributes = {
                "POSITION": self.accessor(p.positions, "VEC3", target=ARRAY_BUFFER, bounds=True),
                "NORMAL": self.accessor(p.normals, "VEC3", target=ARRAY_BUFFER),
            }
            if p.joints is not None:
                attributes["JOINTS_0"] = self.accessor(p.joints, "VEC4", UNSIGNED_BYTE, target=ARRAY_BUFFER)
                attributes["WEIGHTS_0"] = self.accessor(p.weights, "VEC4", target=ARRAY_BUFFER)
            big = len(p.positions) > 65535
            indices = self.accessor(p.indices, "SCALAR", UNSIGNED_INT if big else UNSIGNED_SHORT,
                                    target=ELEMENT_ARRAY_BUFFER, pool="indices")
            prims.append({"attributes": attributes, "indices": indices, "material": p.material})
        self.meshes.append({"name": name, "primitives": prims})
        return len(self.meshes) - 1

    def add_node(self, name, translation=None, rotation=None, scale=None, mesh=None, children=None):
        """A node; translation (x, y, z), rotation as a quaternion (x, y, z, w). Returns its index."""
        n = {"name": name}
        if translation is not None and any(abs(c) > 0 for c in translation):
            n["translation"] = [_clean(c) for c in translation]
        if rotation is not None and tuple(rotation) != (0.0, 0.0, 0.0, 1.0):
            n["rotation"] = [_clean(c) for c in rotation]
        if scale is not None and tuple(scale) != (1.0, 1.0, 1.0):
            n["scale"] = [_clean(c) for c in scale]
        if mesh is not None:
            n["mesh"] = mesh
        if children:
            n["children"] = list(children)
        self.nodes.append(n)
        return len(self.nodes) - 1

    def set_children(self, node, children):
        if children:
            self.nodes[node]["children"] = list(children)

    def set_skin(self, node, skin):
        self.nodes[node]["skin"] = skin

    def add_skin(self, name, joints, inverse_binds, skeleton):
        """joints: node indices; inverse_binds: 4x4 column-major matrices as 16 floats each."""
        ibm = self.accessor(inverse_binds, "MAT4", pool="skins")
        self.skins.append({"name": name, "inverseBindMatrices": ibm, "joints": list(joints), "skeleton": skeleton})
        return len(self.skins) - 1

    def add_animation(self, name, channels, loop=True):
        """channels: (node, path, times, values) with path "translation", "rotation" or "scale";
        LINEAR sampling. `loop` goes to the animation's extras: whether it repeats or holds its
        last key."""
        samplers, chans = [], []
        for node, path, times, values in channels:
            times_acc = self.accessor(times, "SCALAR", bounds=True, pool="animations")
            out = self.accessor(values, "VEC4" if path == "rotation" else "VEC3", pool="animations")
            samplers.append({"input": times_acc, "interpolation": "LINEAR", "output": out})
            chans.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.animations.append({"name": name, "channels": chans, "samplers": samplers, "extras": {"loop": loop}})

    def set_scene(self, roots):
        self.scene_nodes = list(roots)

    # Output --------------------------------------------------------------------------------------
    def gltf(self):
        """The JSON document; call once, after everything is added."""
        self._lay_out()
        while len(self.bin) % 4:
            self.bin.append(0)
        doc = {"asset": {"version": "2.0", "generator": "Family Day tools/models"},
               "scene": 0, "scenes": [{"name": self.name, "nodes": self.scene_nodes}],
               "nodes": self.nodes}
        for key, items in (("meshes", self.meshes), ("materials", self.materials), ("skins", self.skins),
                           ("animations", self.animations), ("accessors", self.accessors),
                           ("bufferViews", self.buffer_views)):
            if items:
                doc[key] = items
        doc["buffers"] = [{"byteLength": len(self.bin)}]
        return doc

    def glb(self):
        doc = self.gltf()
        text = json.dumps(doc, separators=(",", ":"), ensure_ascii=True).encode("ascii")
        text += b" " * (-len(text) % 4)
        body = bytes(self.bin)
        total = 12 + 8 + len(text) + 8 + len(body)
        return (struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(text), b"JSON") + text +
                struct.pack("<I4s", len(body), b"BIN\0") + body)
