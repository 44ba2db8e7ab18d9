"""Level 19: "Ask kids about there day and clean the kitchen mess.".

The kids are at the kitchen table after school. The parent sits with them and asks about their day (a
talk in the dialogue box with each speaker's photo, one line a press); when it is closed the parent
cleans the kitchen counter and the stove, and finishing the kitchen ends the day."""
from main_scene_parts.levels.evening import Level
from scene_lib import button, comp, image, obj, panel, rect, ref, text_label

MESS = (0.55, 0.35, 0.2, 1)


def talk():
    lines = [
        ("ParentPhoto", "Mum: How was school today?"),
        ("Kid1Photo", "Ben: Great! We learnt about volcanoes."),
        ("Kid2Photo", "Lily: I painted a picture of our house."),
        ("ParentPhoto", "Mum: Wonderful! You can show me after dinner."),
        ("Kid1Photo", "Ben: Can we help you clean the kitchen?"),
        ("ParentPhoto", "Mum: Thank you, but you go and play. I'll do it."),
    ]
    return [{"photo": photo, "Dialogue": line} for photo, line in lines]


def build():
    lv = Level(19)
    # The talk's box: its Next shows the next line; after the last, Close hides it and lights the counter.
    box = panel("TalkBox", lv.id("talkbox"), "DialoguePanel", [
        obj("Photo", id=lv.id("photo"), components=[rect((0.12, 0.55), (160, 160)), image("ParentPhoto")]),
        obj("TalkText", id=lv.id("talktext"), components=[rect((0.55, 0.6), (700, 160)),
                                                           text_label("Ask the kids about their day.", "body")]),
        button("NextButton", lv.id("talknext"), "L1Statements.LevelStatements", (0.8, 0.15), label="Next",
               target=lv.id("talkbox")),
        close_button(lv),
    ], size=(900, 300))
    box["components"].append(comp(
        "L1Statements", DialogBox=lv.ref("talkbox"), NextBtn=lv.ref("talknext"), D_OffBtn=lv.ref("talkclose"),
        Dialogtext=lv.ref("talktext"), DialogPhoto=lv.ref("photo"), GM=ref("gm"), talk1=talk()))
    box["components"].append(comp("PanelSwitch", target=lv.ref("counter")))
    return lv.build([
        lv.step("AskKids", "kitchen_table", [
            {"type": "DirectionCheckpoint", "NextParticle": lv.ref("talkbox"), "GM": ref("gm")}], active=True,
            dx=-0.4, dz=-1.6),
        lv.step("Counter", "kitchen_counter", [{
            "type": "DirectionCheckpoint", "NextParticle": lv.ref("stove"), "GM": ref("gm"), "BrushAnim": "Brush"}]),
        lv.step("Stove", "kitchen_stove", [{
            "type": "DirectionCheckpoint", "NextParticle": lv.ref("kitchendone"), "GM": ref("gm"),
            "BrushAnim": "Brush"}], dx=-0.6),
        lv.step("KitchenDone", "kitchen", [{
            "type": "DirectionCheckpoint", "PickBrush": lv.ref("cleanshine"),
            "GM": ref("gm"), "b_Animator": True}]),
        lv.prop("Crumbs", "kitchen_counter", (1.2, 0.02, 0.4), MESS, dy=0.9, dz=1.2),
        lv.prop("Pan", "kitchen_stove", (0.4, 0.1, 0.4), (0.2, 0.2, 0.2, 1), dy=0.92, dz=1.2),
        obj("CleanShine", id=lv.id("cleanshine"), pos=lv.at("kitchen", dy=1.5), components=[
            comp("StateAnimator", enabled=False, states=["Sparkle"], defaultState="Sparkle"),
            comp("Model", file="Sparkle")]),
        lv.kid(1, "kitchen_table", yaw=90.0, dx=0.8, dz=-1.0),
        lv.kid(2, "kitchen_table", yaw=90.0, dx=2.6, dz=-1.0),
        lv.canvas([box]),
    ])


def close_button(lv):
    b = button("CloseButton", lv.id("talkclose"), "L1Statements.BoxOff", (0.5, 0.15), label="Close",
               target=lv.id("talkbox"))
    b["components"][-1]["onClick"].append({"target": lv.ref("talkbox"), "call": "PanelSwitch.Show"})
    b["active"] = False
    return b
