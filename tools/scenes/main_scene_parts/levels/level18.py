"""Level 18: "Clean the mess after house party.".

Plates are left on the coffee table and cups by the sofa. The parent collects the plates, then the
cups, and puts them by the kitchen sink; then wipes the counter, which wins the level. A puddle of
spilt juice in the living room fails the level if the parent steps into it, so the way goes round it."""
from day_world import WHITE
from main_scene_parts.levels import kit
from main_scene_parts.levels.evening import Level
from scene_lib import comp, obj, ref

JUICE = (0.95, 0.6, 0.1, 0.8)
CUP = (0.3, 0.55, 0.85, 1)


def pick(lv, next_step, item, carried, pick_flag):
    c = {"type": "DirectionCheckpoint", "NextParticle": lv.ref(next_step), "PickBrush": lv.ref(item),
         "BrushInHand": lv.ref(carried), "GM": ref("gm"), "PlayAnimation": "TrayPick"}
    c[pick_flag] = True
    return c


def build():
    lv = Level(18)
    spill_size = [1.6, 0.6, 1.6]
    return lv.build([
        lv.step("Plates", "sofa", [pick(lv, "cups", "platesontable", "platescarried", "b_Pick")], active=True,
                dz=0.6, dx=-1.4),
        lv.step("Cups", "living_room", [pick(lv, "dishesaway", "cupsonfloor", "cupscarried", "b_bpick")],
                dx=2.0, dz=-2.0),
        lv.step("DishesAway", "kitchen_counter", [{
            "type": "DirectionCheckpoint", "NextParticle": lv.ref("wipecounter"), "PickBrush": lv.ref("platescarried"),
            "BrushInHand": lv.ref("dishesbysink"), "OffItems": [lv.ref("cupscarried")], "GM": ref("gm"),
            "PlayAnimation": "TrayPick", "b_Drop": True, "b_bDrop": True}]),
        lv.step("WipeCounter", "kitchen_counter", [{
            "type": "DirectionCheckpoint", "NextParticle": lv.ref("cleankitchen"), "GM": ref("gm"),
            "BrushAnim": "Brush"}], dx=2.0),
        lv.step("CleanKitchen", "kitchen_tray", [{
            "type": "DirectionCheckpoint", "PickBrush": lv.ref("dishesbysink"),
            "GM": ref("gm"), "b_Animator": True}], dx=-0.5),
        # the spilt juice: standing in it fails the level; walkers plan round it
        obj("Spill", id=lv.id("spill"), pos=lv.at("living_room", dx=-2.5, dz=1.5), components=[
            {"type": "BoxCollider", "size": spill_size, "center": [0.0, 0.3, 0.0], "isTrigger": True},
            comp("WaterCollide", GameManager=ref("gm")),
            comp("NavAvoid", center=[0.0, 0.3, 0.0], size=spill_size),
        ], children=[obj("Puddle", pos=[0.0, 0.012, 0.0], scale=[1.4, 0.01, 1.4], components=[
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": list(JUICE)}])]),
        lv.prop("PlatesOnTable", "sofa", (0.5, 0.06, 0.3), WHITE, dy=0.45, dz=1.2),
        kit.carried("PlatesCarried", lv.id("platescarried"), "PlateStack"),
        lv.prop("CupsOnFloor", "living_room", (0.4, 0.12, 0.2), CUP, dx=2.5, dz=-2.6),
        kit.carried("CupsCarried", lv.id("cupscarried"), "Cups"),
        lv.prop("DishesBySink", "kitchen_counter", (0.6, 0.15, 0.35), WHITE, active=False, dy=0.9, dz=1.2,
                components=[comp("StateAnimator", enabled=False, states=["Shine"], defaultState="Shine")]),
    ])
