"""Level 3's objects, under its root "Levels/Level03": the laundry. The parent picks up the laundry
basket by the machine, collects the clothes from the bathroom floor into it, puts it down at the
washing machine and opens the machine's door for the wash, which completes the level."""
from day_world import step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import IN_ARMS, carried, checkpoint, prop
from scene_lib import obj

WICKER = (0.8, 0.65, 0.4, 1)
CLOTHES = (0.4, 0.6, 0.85, 1)


def build():
    return level_root(3, children=[
        step_at("LaundryBasket", "l03_basket", "laundry_basket", [checkpoint(
            "l03_clothes", PlayAnimation="TrayPick", PickBrush="#l03_basketfloor", BrushInHand="#l03_basketinhand",
            b_bpick=True)], active=True),
        step_at("Clothes", "l03_clothes", "bathroom", [checkpoint(
            "l03_putdown", PlayAnimation="TrayPick", PickBrush="#l03_clothesfloor", BrushInHand="#l03_clothesinbasket",
            b_Pick=True)]),
        step_at("BasketDown", "l03_putdown", "laundry", [checkpoint(
            "l03_load", PlayAnimation="TrayPick", PickBrush="#l03_basketinhand", BrushInHand="#l03_basketbymachine",
            b_bDrop=True, OffItems=["#l03_clothesinbasket"])]),
        # The machine's door swings open for the wash: its animator plays and the level is done.
        step_at("LoadMachine", "l03_load", "washing_machine", [checkpoint(
            None, button=False, PickBrush="#l03_machinedoor", b_Animator=True)]),
        prop("BasketOnFloor", "l03_basketfloor", (-5.6, 0.2, -0.4), (0.6, 0.4, 0.45), WICKER, file="Basket"),
        carried("BasketInHand", "l03_basketinhand", "Basket", at=IN_ARMS),
        prop("BasketByMachine", "l03_basketbymachine", (-8.4, 0.2, -2.4), (0.6, 0.4, 0.45), WICKER, active=False,
             file="BasketFull"),
        prop("ClothesOnFloor", "l03_clothesfloor", (-6.5, 0.05, -5.8), (0.8, 0.1, 0.5), CLOTHES, file="Clothes"),
        # the clothes go into the basket the parent holds
        carried("ClothesInBasket", "l03_clothesinbasket", "Clothes", at=(IN_ARMS[0], IN_ARMS[1] + 0.3, IN_ARMS[2])),
        # the machine, its front to the room: its door swings open when the step switches its animator on
        obj("MachineDoor", id="l03_machinedoor", pos=[-9.4, 0.0, -1.5], rot=[0.0, 90.0, 0.0], components=[
            {"type": "StateAnimator", "enabled": False, "states": ["Open"], "defaultState": "Open"},
            {"type": "Model", "file": "WashingMachine"}]),
    ])
