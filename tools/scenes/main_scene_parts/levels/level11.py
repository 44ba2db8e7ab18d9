"""Level 11: "Door Bell is ringing see who's out there".

The bell rings as the level starts. The parent goes to the front door, which swings open as they come
near; the neighbour on the doorstep has brought a cake, and after the talk at the door the parent asks
her in and they sit down on the sofa, which wins the level."""
from day_world import FABRIC, WOOD
from main_scene_parts.levels.evening import Level
from scene_lib import comp, obj, ref

CAKE = (0.95, 0.85, 0.75, 1)


def build():
    lv = Level(11)
    visitor = lv.step("Visitor", "front_door", [{
        "type": "PickCheckPoint", "GameManage": ref("gm"),
        "dialogue": [{"DialogueStatment": line} for line in [
            "Anna: Hello! I'm Anna, we've just moved in next door.",
            "Mum: Welcome to the street! It's lovely to meet you.",
            "Anna: I baked a cake for my new neighbours.",
            "Mum: How kind of you! Come in and have a cup of tea with us.",
        ]],
        "NectCheckPoint": lv.ref("sitdown"), "DialoguePanel": ref("dialoguepanel"),
        "DialogueText": ref("dialoguetext"), "AnimationPlay": "Talk", "positionset": True}], yaw=180.0, dz=-0.3)
    return lv.build([
        lv.step("AnswerDoor", "front_door_inside", [
            {"type": "DirectionCheckpoint", "NextParticle": lv.ref("visitor"), "GM": ref("gm")}], active=True),
        visitor,
        lv.step("SitDown", "sofa", [{
            "type": "PlayerSitSuccess", "SitPlayer": lv.ref("guestonsofa"), "NextParticle": lv.ref("cakeparty"),
            "OffGlass": lv.ref("cakeinhand"), "OffObjects": [lv.ref("neighbour")]}], dz=0.3),
        lv.step("CakeParty", "sofa", [{
            "type": "DirectionCheckpoint", "PickBrush": lv.ref("cakeontable"),
            "GM": ref("gm"), "b_Animator": True}], dx=1.2, dz=0.8),
        obj("Neighbour", id=lv.id("neighbour"), children=[
            lv_person(lv, "Anna", "anna", lv.at("front_door", dz=-1.4), yaw=0.0)]),
        lv_person(lv, "GuestOnSofa", "guestonsofa", lv.at("sofa", dx=1.0, dz=-1.1), yaw=0.0, active=False,
                  states=["Sit"]),
        lv.prop("CakeInHand", "front_door", (0.3, 0.15, 0.3), CAKE, dy=1.0, dz=-1.1),
        lv.prop("CakeOnTable", "sofa", (0.3, 0.15, 0.3), CAKE, dy=0.45, dz=1.2, components=[
            comp("StateAnimator", enabled=False, states=["Serve"], defaultState="Serve")]),
    ])


def lv_person(lv, name, id, at, yaw=0.0, active=True, states=None):
    from day_world import person
    o = person(name, lv.id(id), at, height=1.7, yaw=yaw, file="Walker1", states=states)
    if not active:
        o["active"] = False
    return o
