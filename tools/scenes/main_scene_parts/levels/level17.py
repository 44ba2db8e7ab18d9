"""Level 17: "Celebrate a house party.".

The parent starts decorating the living room; a moment later the lights and balloons are up and the
guests are at the door. After greeting them the parent puts the music on, and the dancing wins the
level."""
from main_scene_parts.levels.evening import Level
from scene_lib import comp, obj, ref

BALLOON = ((0.9, 0.2, 0.3, 1), (0.2, 0.6, 0.9, 1), (0.95, 0.85, 0.2, 1), (0.5, 0.85, 0.4, 1))
GUEST = (0.45, 0.55, 0.35, 1)


def build():
    lv = Level(17)
    from day_world import person
    balloons = [lv.prop("Balloon%d" % (i + 1), "living_room", (0.35, 0.45, 0.35), BALLOON[i % 4],
                        dx=-3.0 + 1.5 * i, dy=2.0, dz=-1.0) for i in range(5)]
    lights = lv.prop("Lights", "living_room", (6.0, 0.05, 0.05), (1.0, 0.95, 0.6, 1), dy=2.6, dz=0.6)
    guests = [person("Guest%d" % (i + 1), lv.id("guest%d" % (i + 1)), lv.at("front_door", dx=-1.0 + i, dz=-1.2),
                     height=1.7, colour=GUEST) for i in range(3)]
    decorations = obj("Decorations", id=lv.id("decorations"), active=False, children=[
        *balloons, lights, *guests,
        lv.talk("Guests", "front_door_inside", [
            "Welcome! Come in, come in!",
            "Happy party! We brought some lemonade.",
            "Lovely! The music is in the living room.",
        ], then="dance", active=True),
    ])
    return lv.build([
        lv.step("Decorate", "living_room", [
            {"type": "DirectionCheckpoint", "NextParticle": lv.ref("decoratetimer"), "GM": ref("gm")}], active=True),
        # the decorations go up a moment after the parent starts
        obj("DecorateTimer", id=lv.id("decoratetimer"), active=False, components=[
            comp("OnObjectTime", NextObject=lv.ref("decorations"), Time=2.0)]),
        decorations,
        lv.step("Dance", "living_room", [{
            "type": "DirectionCheckpoint", "PickBrush": lv.ref("musicbox"),
            "GM": ref("gm"), "b_Animator": True}], dx=-2.0, dz=-1.0, size=(2.4, 2.0, 2.4)),
        lv.prop("MusicBox", "living_room", (0.5, 0.4, 0.3), (0.15, 0.15, 0.2, 1), dx=-3.0, dz=-2.5, components=[
            comp("StateAnimator", enabled=False, states=["Play"], defaultState="Play")]),
    ])
