"""Level 17: "Celebrate a house party.".

It opens with a cut scene: the living room through a camera of its own, under two captions in turn;
then the task panel comes up. The parent starts decorating the living room; a moment later the lights and balloons are up and the
guests are at the door. After greeting them the parent puts the music on, and the dancing wins the
level."""
from main_scene_parts.levels.evening import Level
from scene_lib import camera, canvas_component, comp, obj, rect, ref, text_label

BALLOON = ((0.9, 0.2, 0.3, 1), (0.2, 0.6, 0.9, 1), (0.95, 0.85, 0.2, 1), (0.5, 0.85, 0.4, 1))
GUEST = (0.45, 0.55, 0.35, 1)
CAPTIONS = ("Tonight the family is having a house party!",
            "First, get the living room ready for the guests.")


def cut_scene(lv):
    """The cut scene's own objects and the CuScene that plays them. The CuScene belongs on the
    controller's object, which every level shares: it is held back here and attached to the controller
    when this level's root comes on, so it plays when level 17 starts and never before another level."""
    bars = [obj(name, components=[rect(anchor, (1280, 110)), {"type": "ImageWidget", "color": [0, 0, 0, 1]}])
            for name, anchor in (("TopBar", (0.5, 0.93)), ("BottomBar", (0.5, 0.07)))]
    captions = [obj("Caption%d" % (i + 1), id=lv.id("caption%d" % (i + 1)), active=False,
                    components=[rect((0.5, 0.07), (1100, 80)), text_label(words, "heading")])
                for i, words in enumerate(CAPTIONS)]
    # Above the game's canvas; the whole-screen veil keeps presses off the game below while it plays.
    frame = obj("CutScene", id=lv.id("cutscene"), components=[canvas_component(sort_order=3)], children=[
        obj("Veil", components=[{"type": "ImageWidget", "color": [0, 0, 0, 0.15]}]),
        *bars, *captions,
    ])
    view = obj("CutSceneCamera", id=lv.id("cutcam"), pos=lv.at("living_room", dy=2.2, dz=-4.0), rot=[12.0, 0.0, 0.0],
               components=[camera(depth=3)])
    play = obj("CutScenePlayer", components=[comp("AttachComponents", target=ref("gm"), components=[
        comp("CuScene", InfoText=[lv.ref("caption1"), lv.ref("caption2")],
             CutSceneData=[lv.ref("cutscene"), lv.ref("cutcam")], seconds=2)])])
    return [frame, view, play]


def build():
    lv = Level(17)
    from day_world import person
    balloons = [lv.prop("Balloon%d" % (i + 1), "living_room", (0.35, 0.45, 0.35), BALLOON[i % 4],
                        dx=-3.0 + 1.5 * i, dz=-1.0) for i in range(5)]
    lights = lv.prop("Lights", "living_room", (6.0, 0.05, 0.05), (1.0, 0.95, 0.6, 1), dy=2.6, dz=0.6)
    guests = [person("Guest%d" % (i + 1), lv.id("guest%d" % (i + 1)), lv.at("front_door", dx=-1.0 + i, dz=-1.2),
                     file=["Walker1", "Walker2", "Passenger1"][i], states=[["Dance", "Cheer", "Clap"][i]])
              for i in range(3)]
    decorations = obj("Decorations", id=lv.id("decorations"), active=False, children=[
        *balloons, lights, *guests,
        lv.talk("Guests", "front_door_inside", [
            "Mum: Welcome! Come in, come in!",
            "Guest: Happy party! We brought some lemonade.",
            "Mum: Lovely! The music is in the living room.",
        ], then="dance", active=True),
    ])
    return lv.build([
        *cut_scene(lv),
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
