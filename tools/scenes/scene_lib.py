"""Pieces the scene generators share: objects, references, layouts, buttons, panels, meshes, colliders,
the front-end screens' buttons, texts, canvases and bars, the ad manager object, and writing a scene file after checking it against the game's component types.

FD_SCENE_OUT, when set, is the folder scene files are written to instead of content/scenes.
FD_FAMILYDAY, when set, is the familyday program whose `--describe-types` table the scenes are
checked against; otherwise the newest of build/*/familyday is used."""
import builtins
import difflib
import glob
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENE_DIR = os.environ.get("FD_SCENE_OUT") or os.path.join(ROOT, "content", "scenes")
_HERE = os.path.abspath(__file__)

# Where each object dict was made (file and line of the generator code that called obj()), so an error
# in one level's module names that module. Keyed by id(); the dict itself is kept so the id stays its own.
_ORIGINS = {}


def _caller_origin():
    frame = sys._getframe(1)
    while frame and os.path.abspath(frame.f_code.co_filename) == _HERE:
        frame = frame.f_back
    if not frame:
        return None
    return _shown_path(frame.f_code.co_filename), frame.f_lineno


def _shown_path(path):
    """A file as errors show it: from the top of the repository when it is inside, else in full."""
    path = os.path.abspath(path)
    return os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path


def _generator_shown(generator):
    """The running generator's file (the program python3 was given), or its name as the caller gave it."""
    main = getattr(sys.modules.get("__main__"), "__file__", None)
    return _shown_path(main) if main else generator


def obj(name, id=None, tag=None, active=True, pos=None, rot=None, scale=None, components=None, children=None):
    o = {}
    if id:
        o["id"] = id
    o["name"] = name
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if pos:
        t["position"] = pos
    if rot:
        t["rotation"] = rot
    if scale:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    _ORIGINS[builtins.id(o)] = (o, _caller_origin())  # the parameter `id` hides the built-in
    return o


def ref(i):
    return "#" + i


# The interface's type scale: one size a role, in reference pixels (a 1280 x 720 screen). Every text a
# generator writes takes its size from here by role.
TYPE = {
    "display": 64,  # the game's name on the splash and the menu
    "title": 48,    # a screen's or a card's title, a big number (the shop's coins)
    "heading": 32,  # a panel's question or task
    "body": 28,     # the lines of a panel, a setting's name and value
    "label": 24,    # buttons and the labels of the game's controls
    "caption": 18,  # small print under a tile (a level's name)
}


def type_size(role):
    """The size of a text of `role` (a key of TYPE)."""
    if role not in TYPE:
        raise SceneError("unknown text role %r: one of %s" % (role, ", ".join(TYPE)))
    return TYPE[role]


# How panels and screens come and go: a popup grows in and shrinks out, a screen fades in.
def tween():
    """A PanelTween: its object is drawn growing in each time it shows and shrinking out when hidden."""
    return {"type": "PanelTween", "duration": 0.18, "fromScale": 0.86}


SCREEN_FADE = 0.3  # seconds a screen's canvas takes to fade in


def rect(anchor, size, offset=(0, 0)):
    return {"type": "RectLayout", "anchor": list(anchor), "size": list(size), "offset": list(offset)}


def image(sprite):
    return {"type": "ImageWidget", "sprite": sprite}


def face(size, label, icon=None):
    """A button's "Label" child and, with `icon` (a sprite of content/ui/icons.json), the IconMark on the
    button itself: at its left with the label moved beside it, or in its middle when the label is empty.
    The mark is a component, not an object, so a scene loads in as many steps as without it."""
    if not icon:
        return [], [obj("Label", components=[rect((0.5, 0.5), size), text_label(label)])]
    w, h = size
    if label == "":
        return [icon_mark(icon, round(min(w, h) * 0.6))], [
            obj("Label", components=[rect((0.5, 0.5), size), text_label("")])]
    s = round(h * 0.55)
    pad = round(h * 0.2)
    return [icon_mark(icon, s, (pad + s / 2 - w / 2, 0))], [
        obj("Label", components=[rect((0.5, 0.5), (w - s - pad, h), ((s + pad) / 2, 0)), text_label(label)])]


def icon_mark(sprite, size, offset=(0, 0)):
    """An IconMark component: `sprite` drawn `size` reference pixels square, `offset` from the middle."""
    return {"type": "IconMark", "sprite": sprite, "size": size, "offset": list(offset)}


def button(name, id, call, anchor, size=(220, 64), offset=(0, 0), label=None, target="gm", icon=None):
    mark, children = face(size, name if label is None else label, icon)
    return obj(name, id=id, components=[rect(anchor, size, offset), image("Button"),
                                        {"type": "Button", "onClick": [{"target": ref(target), "call": call}]}]
               + mark, children=children)


def panel(name, id, sprite, children, active=False, size=(900, 520)):
    """A popup panel of the gameplay screen, tweened in and out."""
    return obj(name, id=id, active=active, components=[rect((0.5, 0.5), size), image(sprite), tween()],
               children=children)


def fade_image():
    """The full-screen fade picture ("FadeImage", id "fadeimage"), shown for a second at each cut (getting
    in and out of the car, a jump to another place): the cut happens behind it darkened, and the picture
    comes back over that second."""
    return obj("FadeImage", id="fadeimage", active=False, components=[
        full_screen(), image("Black"),
        {"type": "ImageFade", "from": 0.8, "to": 0.0, "duration": 1.0}])


def score_badge(name, caption, icon, anchor, size=(260, 64), offset=(0, 0)):
    """The backing of a number the player collects (the HUD's score, the shop's coins): a rounded badge
    with its icon at the left and `caption` in small print along its top, so every such number reads
    the same labelled way. The number's own text sits over it, in the badge's right part."""
    w, h = size
    return obj(name, components=[rect(anchor, size, offset), image("ScoreBadge"),
                                 icon_mark(icon, round(h * 0.6), (-w / 2 + h / 2, 0))],
               children=[obj("Caption", components=[rect((0.5, 1.0), (w - h, 22), (h / 2, -10)),
                                                    text_label(caption, "caption")])])


def comp(type_name, **fields):
    """A component dict: {"type": type_name, field: value, ...}, fields in the order given."""
    return {"type": type_name, **fields}


def text_label(label, role="label"):
    """A TextLabel component whose size is its role's in the type scale."""
    return {"type": "TextLabel", "text": label, "fontSize": type_size(role)}


def canvas_component(sort_order=None, enabled=True):
    """A Canvas component."""
    c = {"type": "Canvas"}
    if not enabled:
        c["enabled"] = False
    if sort_order is not None:
        c["sortOrder"] = sort_order
    return c


def camera(depth=None):
    return comp("Camera") if depth is None else comp("Camera", depth=depth)


def box_collider(size, center=None, trigger=None):
    """A box collider; `trigger` True or False writes "isTrigger", None leaves the default (solid)."""
    c = {"type": "BoxCollider", "size": list(size)}
    if center is not None:
        c["center"] = list(center)
    if trigger is not None:
        c["isTrigger"] = trigger
    return c


def capsule_collider(radius, height, center=None):
    c = {"type": "CapsuleCollider", "radius": radius, "height": height}
    if center is not None:
        c["center"] = list(center)
    return c


def mesh(mesh_value, color=None):
    """A mesh filter and its renderer: a built-in mesh name or inline arrays, and an RGBA colour."""
    renderer = {"type": "MeshRenderer"}
    if color is not None:
        renderer["color"] = list(color)
    return [{"type": "MeshFilter", "mesh": mesh_value}, renderer]


# Front-end screens: buttons with any list of click bindings, text lines, canvases, backdrops and bars.

def bind(target, call, arg=None):
    b = {"target": ref(target), "call": call}
    if arg is not None:
        b["arg"] = arg
    return b


def btn(name, bindings, anchor, id=None, size=(220, 64), offset=(0, 0), label=None, sprite="Button",
        extra=None, active=True, icon=None):
    """A button whose click runs `bindings` in order; `extra` components sit on the button's own object."""
    mark, children = face(size, name if label is None else label, icon)
    return obj(name, id=id, active=active,
               components=[rect(anchor, size, offset), image(sprite), {"type": "Button", "onClick": bindings}]
               + mark + (extra or []), children=children)


def text(name, words, anchor, size=(900, 80), role="heading", id=None):
    return obj(name, id=id, components=[rect(anchor, size), text_label(words, role)])


def canvas(name, children, id=None, sort=0, active=True, extra=None, show=None):
    """A root canvas. `show`: "fade" for a screen that fades in each time it shows, "popup" for one that
    grows in and shrinks out (PanelTween), None for one that cuts."""
    c = {"type": "Canvas", "sortOrder": sort}
    if show == "fade":
        c["fadeIn"] = SCREEN_FADE
    elif show not in (None, "popup"):
        raise SceneError("canvas %s: show is 'fade', 'popup' or None, not %r" % (name, show))
    return obj(name, id=id, active=active, components=[c] + ([tween()] if show == "popup" else []) + (extra or []),
               children=children)


def full_screen():
    """A RectLayout that covers the whole screen at any shape (a phone held upright as well as wide)."""
    return {"type": "RectLayout", "size": [1280, 720], "stretch": True}


def backdrop(sprite):
    return obj("Background", components=[full_screen(), image(sprite)])


def bar(name, id, sprite="LoadingBar", fill=0.0):
    """An image used as a bar, placed with `fill` (its behaviour sets it when it starts)."""
    return obj(name, id=id, components=[rect((0.5, 0.2), (800, 32)), dict(image(sprite), fillAmount=fill)])


def car_engine():
    """The car's engine sound: a loop its controller starts while the car is driven, its pitch and volume
    following the speed."""
    return {"type": "AudioSource", "clip": "CarEngine", "loop": True}


def music(kind):
    """The scene's music: a loop that starts with the scene ("MusicMenu", "MusicHouse", "MusicOutdoor" or
    "MusicParty"). Going from one scene to the next with the same music, the window keeps it playing."""
    assert kind in ("Menu", "House", "Outdoor", "Party"), kind
    return obj("Music", components=[
        {"type": "AudioSource", "clip": "Music" + kind, "loop": True, "playOnAwake": True, "volume": 1.0}])


def ad_manager():
    """The persistent ad manager with the second network's adapter beside it, and the ads' stand-in
    screen under it: over everything, a full-screen card while an interstitial or video is up (its close
    button shows a second in) and a strip where a banner shows."""
    card = obj("AdCard", id="adcard", active=False, components=[full_screen(), image("AdCard")],
               children=[
                   text("AdTitle", "Advertisement (stand-in)", (0.5, 0.62), role="title", id="adtitle"),
                   text("AdText", "", (0.5, 0.5), size=(1100, 60), role="body", id="adtext"),
                   btn("AdCloseButton", [bind("admanager", "AdStandIn.Close")], (0.92, 0.9), size=(140, 64),
                       label="Close", id="adclose", active=False),
               ])
    banner = obj("AdBanner", id="adbanner", active=False, components=[
        {"type": "RectLayout", "anchor": [0.5, 0.0], "size": [640, 60], "offset": [0, 30]}, image("AdBanner")],
        children=[text("AdBannerText", "Banner ad (stand-in)", (0.5, 0.5), size=(620, 56), role="label")])
    screen = canvas("AdScreen", [banner, card], sort=1000)
    return {"id": "admanager", "name": "AdManager",
            "components": [{"type": "AdvertisementManager"}, {"type": "InterstitialAdScene"},
                           {"type": "AdStandIn", "Card": ref("adcard"), "CardTitle": ref("adtitle"),
                            "CardText": ref("adtext"), "CloseButton": ref("adclose"), "Banner": ref("adbanner")}],
            "children": [screen]}


# ---------------------------------------------------------------- checking against the type table

_TABLE = None
_TABLE_SOURCE = None

# Keys the scene loader reads itself, beside the component's fields.
_OBJECT_KEYS = {"id", "name", "tag", "active", "transform", "components", "children", "comment"}
_TRANSFORM_KEYS = {"position", "rotation", "scale"}
_COMPONENT_KEYS = {"type", "enabled", "comment"}


class SceneError(Exception):
    """A generator's scene that the game would refuse; nothing was written."""


def _familyday():
    given = os.environ.get("FD_FAMILYDAY")
    if given:
        if not (os.path.isfile(given) and os.access(given, os.X_OK)):
            raise SceneError("FD_FAMILYDAY=%s is not a program that can be run" % given)
        return given
    built = [p for p in glob.glob(os.path.join(ROOT, "build", "*", "familyday"))
             if os.path.isfile(p) and os.access(p, os.X_OK)]
    if not built:
        raise SceneError("no familyday program to read the component types from: build it "
                         "(cmake --build --preset debug) or set FD_FAMILYDAY")
    return max(built, key=os.path.getmtime)


def type_table():
    """The game's component types by name, from `familyday --describe-types`; read once per run."""
    global _TABLE, _TABLE_SOURCE
    if _TABLE is None:
        program = _familyday()
        run = subprocess.run([program, "--describe-types"], capture_output=True, text=True)
        if run.returncode != 0:
            raise SceneError("%s --describe-types failed (exit %d): %s" % (program, run.returncode, run.stderr.strip()))
        try:
            table = json.loads(run.stdout)
        except ValueError as e:
            raise SceneError("%s --describe-types did not print JSON: %s" % (program, e))
        _TABLE = {t["name"]: t for t in table["types"]}
        _TABLE_SOURCE = program
    return _TABLE


def models_dir():
    """Where the models that scenes name are: content/models, or the folder FD_MODEL_DIR names."""
    return os.environ.get("FD_MODEL_DIR") or os.path.join(ROOT, "content", "models")


def model_names():
    """The models a scene may name: each NAME.glb of models_dir(), as NAME."""
    return sorted(os.path.basename(p)[:-4] for p in glob.glob(os.path.join(models_dir(), "*.glb")))


def _suggest(word, choices):
    close = difflib.get_close_matches(word, list(choices), n=1)
    return " (did you mean '%s'?)" % close[0] if close else ""


def _is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


class _Checker:
    """Collects every problem of one scene: unknown types and fields, values of the wrong kind,
    references to ids the scene does not hold."""

    def __init__(self, table, generator):
        self.table = table
        self.generator = generator
        self.errors = []
        self.ids = {}  # id -> object dict

    def fail(self, where, message):
        self.errors.append("%s: %s" % (where, message))

    def collect_ids(self, objects, parent):
        for o in objects:
            if not isinstance(o, dict):
                continue
            path = self.path(o, parent)
            i = o.get("id")
            if i is not None:
                if not isinstance(i, str) or not i:
                    self.fail(self.where(o, path), '"id" must be a text')
                elif i in self.ids:
                    self.fail(self.where(o, path), "duplicate id '#%s'" % i)
                else:
                    self.ids[i] = o
            if isinstance(o.get("children"), list):
                self.collect_ids(o["children"], path)

    @staticmethod
    def path(o, parent):
        name = o.get("name") if isinstance(o.get("name"), str) else "?"
        return name if not parent else parent + "/" + name

    def where(self, o, path):
        origin = _ORIGINS.get(id(o))
        if not origin or origin[0] is not o or not origin[1]:
            return "object '%s'" % path
        made_in, line = origin[1]
        if made_in == self.generator:
            return "object '%s' (line %d)" % (path, line)
        return "object '%s' (made at %s:%d)" % (path, made_in, line)

    def check_objects(self, objects, parent, where_list):
        if not isinstance(objects, list):
            self.fail(where_list, "objects must be a list")
            return
        for o in objects:
            if not isinstance(o, dict):
                self.fail(where_list, "every object must be a dict, got %r" % (o,))
                continue
            path = self.path(o, parent)
            where = self.where(o, path)
            if not isinstance(o.get("name"), str) or not o["name"]:
                self.fail(where, 'needs a "name" text')
            for key in o:
                if key not in _OBJECT_KEYS:
                    self.fail(where, "unknown object key '%s'%s" % (key, _suggest(key, _OBJECT_KEYS)))
            if "tag" in o and not isinstance(o["tag"], str):
                self.fail(where, '"tag" must be a text')
            if "active" in o and not isinstance(o["active"], bool):
                self.fail(where, '"active" must be true or false')
            t = o.get("transform")
            if t is not None:
                if not isinstance(t, dict):
                    self.fail(where, '"transform" must be a dict')
                else:
                    for key, value in t.items():
                        if key not in _TRANSFORM_KEYS:
                            self.fail(where, "unknown transform key '%s'%s" % (key, _suggest(key, _TRANSFORM_KEYS)))
                        else:
                            self.value(where + ": transform " + key, {"kind": "vec3"}, value)
            comps = o.get("components", [])
            if not isinstance(comps, list):
                self.fail(where, '"components" must be a list')
                comps = []
            for c in comps:
                self.component(where, c)
            if "children" in o:
                self.check_objects(o["children"], path, where + ": children")

    def component(self, where, c):
        if not isinstance(c, dict) or not isinstance(c.get("type"), str):
            self.fail(where, 'every component needs a "type" text, got %r' % (c,))
            return
        name = c["type"]
        t = self.table.get(name)
        if t is None:
            self.fail(where, "unknown component type '%s'%s" % (name, _suggest(name, self.table)))
            return
        if not t["creatable"]:
            self.fail(where, "component type '%s' cannot be created from a scene" % name)
        where = "%s: component %s" % (where, name)
        fields = {f["name"]: f for f in t["fields"]}
        for key, value in c.items():
            if key == "enabled":
                if not isinstance(value, bool):
                    self.fail(where + ": field 'enabled'", "expected true or false, got %s" % json.dumps(value))
                continue
            if key in _COMPONENT_KEYS:
                continue
            f = fields.get(key)
            if f is None:
                loadable = [n for n, d in fields.items() if d["loadable"]]
                self.fail(where, "unknown field '%s'%s" % (key, _suggest(key, loadable)))
            elif not f["loadable"]:
                self.fail(where + ": field '%s'" % key, "is set by the component itself, not by scene files")
            else:
                self.value(where + ": field '%s'" % key, f, value)

    def value(self, where, kind, v):
        k = kind["kind"]
        bad = lambda expected: self.fail(where, "expected %s, got %s" % (expected, json.dumps(v)))
        if k == "bool":
            if not isinstance(v, bool):
                bad("true or false")
        elif k == "int":
            if not isinstance(v, int) or isinstance(v, bool):
                bad("an integer")
            elif not kind["min"] <= v <= kind["max"]:
                self.fail(where, "integer %d is out of range (%d to %d)" % (v, kind["min"], kind["max"]))
        elif k == "float":
            if not _is_number(v):
                bad("a number")
        elif k == "text":
            if not isinstance(v, str):
                bad("a text")
        elif k in ("vec2", "vec3", "vec4"):
            n = int(k[3])
            if not isinstance(v, (list, tuple)) or len(v) != n or not all(_is_number(x) for x in v):
                bad("a list of %d numbers" % n)
        elif k == "enum":
            if v not in kind["names"]:
                bad("one of " + ", ".join(kind["names"]))
        elif k == "asset":
            if v is not None and not isinstance(v, str):
                bad("a %s name" % kind["asset"])
            elif kind["asset"] == "model" and v:
                names = model_names()
                if v not in names:
                    self.fail(where, "no model '%s' in %s (a NAME.glb there, named without .glb)%s"
                              % (v, os.path.relpath(models_dir(), ROOT), _suggest(v, names)))
        elif k == "clip":
            ok = v is None or isinstance(v, str) or (
                isinstance(v, dict) and isinstance(v.get("name"), str) and set(v) <= {"name", "length"}
                and _is_number(v.get("length", 0)))
            if not ok:
                bad('an %s clip name or {"name": .., "length": ..}' % kind["clip"])
        elif k == "ref":
            self.reference(where, kind, v)
        elif k == "component":
            # a component held back for another object (AttachComponents): checked as one on an object
            self.component(where, v)
        elif k == "array":
            if not isinstance(v, (list, tuple)):
                bad("a list")
            else:
                for i, e in enumerate(v):
                    self.value("%s[%d]" % (where, i), kind["element"], e)
        elif k == "record":
            if not isinstance(v, dict):
                bad("a dict of %s fields" % kind["type"])
                return
            fields = {f["name"]: f for f in kind["fields"]}
            for key, e in v.items():
                f = fields.get(key)
                if f is None or not f["loadable"]:
                    self.fail(where, "unknown field '%s' of %s%s" % (key, kind["type"], _suggest(key, fields)))
                else:
                    self.value("%s.%s" % (where, key), f, e)
        elif k == "binding":
            self.binding(where, v)
        elif k == "mesh":
            if isinstance(v, str):
                if v not in kind["builtIn"]:
                    bad("a built-in mesh (" + ", ".join(kind["builtIn"]) + ") or mesh arrays")
            elif isinstance(v, dict):
                for key in v:
                    if key not in kind["keys"]:
                        self.fail(where, "unknown mesh key '%s'%s" % (key, _suggest(key, kind["keys"])))
            elif v is not None:
                bad("a mesh name or mesh arrays")
        # "custom": the codec says nothing about its form; the game checks it when it loads the scene.

    def target(self, where, v, allow_null=True):
        """The object dict "#id" names, or None after reporting what is wrong."""
        if v is None and allow_null:
            return None
        if not isinstance(v, str) or len(v) < 2 or not v.startswith("#"):
            self.fail(where, 'expected a reference "#id"%s, got %s' % (" or None" if allow_null else "", json.dumps(v)))
            return None
        o = self.ids.get(v[1:])
        if o is None:
            self.fail(where, "unknown id '%s'%s" % (v, _suggest(v[1:], self.ids)))
        return o

    def types_on(self, o):
        names = set()
        for c in o.get("components", []) if isinstance(o.get("components"), list) else []:
            if isinstance(c, dict) and c.get("type") in self.table:
                names.update(self.table[c["type"]]["isA"])
        return names

    def reference(self, where, kind, v):
        o = self.target(where, v)
        if o is None or kind["target"] in ("object", "transform", "component"):
            return
        if not set(kind["accepts"]) & {c.get("type") for c in o.get("components", []) if isinstance(c, dict)}:
            self.fail(where, "object %s has no %s component" % (v, kind["target"]))

    def binding(self, where, v):
        if not isinstance(v, dict):
            self.fail(where, 'a click binding must be {"target": "#id", "call": "Type.Operation"}')
            return
        for key in v:
            if key not in ("target", "call", "arg"):
                self.fail(where, "unknown click binding key '%s'" % key)
        call = v.get("call")
        if not isinstance(call, str) or "." not in call:
            self.fail(where, 'click binding needs "call": "Type.Operation", got %s' % json.dumps(call))
            return
        type_name, op_name = call.split(".", 1)
        t = self.table.get(type_name)
        if t is None:
            self.fail(where, "click binding: unknown component type '%s'%s" % (type_name, _suggest(type_name, self.table)))
            return
        ops = {op["name"]: op for op in t["ops"]}
        op = ops.get(op_name)
        if op is None:
            self.fail(where, "click binding: %s has no operation '%s'%s" % (type_name, op_name, _suggest(op_name, ops)))
        elif op["takesInt"] and not ("arg" in v and isinstance(v["arg"], int) and not isinstance(v["arg"], bool)):
            self.fail(where, 'click binding: %s takes an int "arg"' % call)
        elif not op["takesInt"] and "arg" in v:
            self.fail(where, "click binding: %s takes no argument" % call)
        o = self.target(where + " target", v.get("target"), allow_null=False)
        if o is not None and type_name not in self.types_on(o):
            self.fail(where, "click binding target %s has no %s component" % (v["target"], type_name))


def check_scene(objects, table=None, generator=None):
    """Every problem the game would refuse the scene for, as "object '...': ..." lines; an object made
    outside the `generator` file names the file and line that made it."""
    checker = _Checker(table if table is not None else type_table(), generator)
    if isinstance(objects, list):
        checker.collect_ids(objects, "")
    checker.check_objects(objects, "", "scene")
    return checker.errors


def write_scene(name, objects, generator):
    """Writes content/scenes/NAME.scene.json, one value a line so diffs stay readable, after checking
    it against the game's component types. A scene with a problem is not written: every problem is
    printed, naming the generator and the object, and the program exits with 1."""
    shown = _generator_shown(generator)
    try:
        errors = check_scene(objects, generator=shown)
    except SceneError as e:
        errors = [str(e)]
    if errors:
        for e in errors:
            print("%s: scene %s: %s" % (shown, name, e), file=sys.stderr)
        source = ""
        if _TABLE_SOURCE:
            source = " (types from %s" % _shown_path(_TABLE_SOURCE)
            if any("unknown" in e for e in errors):
                source += "; rebuild it if the type or field was just added"
            source += ")"
        print("%s: scene %s not written: %d problem%s%s" % (shown, name, len(errors), "" if len(errors) == 1 else "s",
                                                          source), file=sys.stderr)
        sys.exit(1)
    scene = {"scene": name, "comment": "Generated by tools/scenes/%s; edit that and run it again." % generator,
             "objects": objects}
    with open(os.path.join(SCENE_DIR, name + ".scene.json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
