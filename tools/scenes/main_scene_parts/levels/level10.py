"""Level 10: "Get some food for kids and Help them in HomeWork".

The parent picks up the snack plate at the kitchen counter, puts it on the kids' desk and sits down
with the kids over their homework (a talk whose end wins the level)."""
from day_world import WHITE
from main_scene_parts.levels import kit
from main_scene_parts.levels.evening import Level
from scene_lib import ref

FOOD = (0.95, 0.75, 0.3, 1)


def build():
    lv = Level(10)
    pick = {"type": "DirectionCheckpoint", "NextParticle": lv.ref("foodondesk"), "PickBrush": lv.ref("snack"),
            "BrushInHand": lv.ref("snackcarried"), "GM": ref("gm"), "PlayAnimation": "TrayPick", "b_Pick": True}
    return lv.build([
        lv.step("FoodPickUp", "kitchen_counter", [pick], active=True),
        lv.step("FoodOnDesk", "kids_desk", [{
            "type": "DirectionCheckpoint", "NextParticle": lv.ref("homework"), "PickBrush": lv.ref("snackcarried"),
            "BrushInHand": lv.ref("snackondesk"), "GM": ref("gm"), "PlayAnimation": "TrayPick",
            "b_Drop": True}]),
        lv.talk("Homework", "kids_room", [
            "Mum: Here is something to eat. How is the homework going?",
            "Ben: I can't do this sum: seven times eight.",
            "Mum: Count seven eights: eight, sixteen, twenty-four ... fifty-six!",
            "Ben: Fifty-six! Thank you, that was easy.",
        ], dz=-1.5),
        lv.prop("Snack", "kitchen_counter", (0.35, 0.08, 0.35), FOOD, dy=0.9, dz=1.2),
        kit.carried("SnackCarried", lv.id("snackcarried"), "Lunch"),
        lv.prop("SnackOnDesk", "kids_desk", (0.35, 0.08, 0.35), FOOD, active=False, dy=0.75, dz=-1.3),
        lv.prop("Book", "kids_desk", (0.3, 0.04, 0.22), WHITE, dy=0.75, dx=0.4, dz=-1.3),
        lv.kid(1, "kids_room", yaw=90, dx=1.2, dz=-1.8),
        lv.kid(2, "kids_room", yaw=90, dx=1.2, dz=-0.6),
    ])
