"""Building blocks of the afternoon and evening levels (10 to 19): the steps of a level's chain placed
at the world's spots, its talks in the game's dialogue panel, and a canvas of its own where it needs one.

Every level root is built first, so its children are placed relative to wherever the root stands:
`Level.at()` turns a world spot (or a world position) into the root's own coordinates. Every id a
level adds starts with its prefix ("l10_" ...), so the twenty levels never clash in one scene.
"""
from day_world import person, spot
from main_scene_parts.levels import kit
from main_scene_parts.levels import level_root
from scene_lib import canvas_component, comp, obj, ref

KID_HEIGHTS = (1.1, 1.0)
KID_COLOURS = ((0.9, 0.5, 0.2, 1), (0.5, 0.3, 0.8, 1))


class Level:
    def __init__(self, index):
        self.index = index
        self.prefix = "l%02d_" % index
        self.root = level_root(index, children=[])
        self.origin = self.root.get("transform", {}).get("position", [0.0, 0.0, 0.0])

    def id(self, name):
        return self.prefix + name

    def ref(self, name):
        return ref(self.id(name))

    def at(self, where, dx=0.0, dy=0.0, dz=0.0):
        """A world spot's name or a world position, in the level root's coordinates."""
        p = spot(where) if isinstance(where, str) else list(where)
        return [p[0] + dx - self.origin[0], p[1] + dy - self.origin[1], p[2] + dz - self.origin[2]]

    def step(self, name, where, components, active=False, size=(1.6, 2.0, 1.6), yaw=0.0, dx=0.0, dz=0.0,
             children=None):
        """A step of the chain: a trigger box on the floor with its particle marker, switched off until
        the step before lights it (unless `active`)."""
        o = obj(name, id=self.id(name.lower()), active=active, pos=self.at(where, dx=dx, dz=dz),
                rot=[0.0, yaw, 0.0] if yaw else None, components=[
                    {"type": "BoxCollider", "size": list(size), "center": [0.0, size[1] / 2.0, 0.0],
                     "isTrigger": True},
                    {"type": "ParticleSystem"},
                    *components,
                ], children=children)
        return o

    def prop(self, name, where, size, colour, active=True, dy=0.0, dx=0.0, dz=0.0, components=None, yaw=0.0):
        """A small, non-blocking thing of the level (a plate, a cup, a present): its model (kit.THINGS)
        standing where the box of `size` would, or that box."""
        o = kit.prop(name, self.id(name.lower()), self.at(where, dx=dx, dy=dy + size[1] / 2.0, dz=dz), size, colour,
                     active=active, yaw=yaw)
        if components:
            o["components"] = o["components"] + components
        return o

    def marker(self, name, where, yaw=0.0, dx=0.0, dz=0.0):
        return obj(name, id=self.id(name.lower()), pos=self.at(where, dx=dx, dz=dz), rot=[0.0, yaw, 0.0] if yaw else None)

    def kid(self, n, where, yaw=0.0, dx=0.0, dz=0.0, active=True, states=None):
        """One of the two kids; their animator plays the first of `states` and comes back to it
        after a kick."""
        components = None
        if states:
            back = [{"from": "Kick", "to": states[0], "after": 1.1}] if "Kick" in states[1:] else []
            components = [comp("StateAnimator", states=states, defaultState=states[0], transitions=back)]
        o = person("Kid%d" % n, self.id("kid%d" % n), self.at(where, dx=dx, dz=dz), height=KID_HEIGHTS[n - 1],
                   yaw=yaw, components=components)
        if not active:
            o["active"] = False
        return o

    def talk(self, name, where, lines, then=None, dx=0.0, dz=0.0, yaw=0.0, active=False):
        """A dialogue step: the level's dialogue panel opens on entry and its Next button steps through
        `lines`; after the last one the step `then` lights, or without one the level is won."""
        c = {"type": "PickCheckPoint", "GameManage": ref("gm"),
             "dialogue": [{"DialogueStatment": line} for line in lines],
             "DialoguePanel": ref("dialoguepanel"), "DialogueText": ref("dialoguetext"),
             "AnimationPlay": "Talk", "positionset": bool(yaw)}
        if then:
            c["NectCheckPoint"] = self.ref(then)
        return self.step(name, where, [c], active=active, dx=dx, dz=dz, yaw=yaw)

    def canvas(self, children):
        """A canvas of the level's own (a talk box of its own): it lives under the level root, so it is
        there only while the level plays. The dialogue panel, the action button and the get-in button
        are the game canvas's ("dialoguepanel", "actionbutton", "carenterbtn"). It paints under the game
        canvas, so the pause panel and the others lie over its talk box (whose opening hides the controls
        it would cover: the game canvas' HudFit counts it among its panels)."""
        return obj("LevelCanvas", id=self.id("canvas"), components=[canvas_component(sort_order=-1)],
                   children=children)

    def build(self, children):
        """The level root with `children` and the house fixtures it leaves standing (level_root), and
        no music of its own."""
        self.root = level_root(self.index, children, with_music=False)
        return self.root

