"""Level 3's objects, under its root "Levels/Level03": the laundry. The parent picks up the laundry
basket by the machine, collects the clothes from the bathroom floor into it, puts it down at the
washing machine and opens the machine's door for the wash, which completes the level."""
from day_world import step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import checkpoint, prop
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
        prop("BasketOnFloor", "l03_basketfloor", (-5.6, 0.2, -0.4), (0.6, 0.4, 0.45), WICKER),
        prop("BasketInHand", "l03_basketinhand", (-6.0, 0.9, -1.0), (0.6, 0.4, 0.45), WICKER, active=False),
        prop("BasketByMachine", "l03_basketbymachine", (-8.4, 0.2, -2.4), (0.6, 0.4, 0.45), WICKER, active=False),
        prop("ClothesOnFloor", "l03_clothesfloor", (-6.5, 0.05, -5.8), (0.8, 0.1, 0.5), CLOTHES),
        prop("ClothesInBasket", "l03_clothesinbasket", (-6.0, 1.15, -1.0), (0.5, 0.1, 0.35), CLOTHES, active=False),
        obj("MachineDoor", id="l03_machinedoor", pos=[-8.98, 0.45, -1.5], components=[
            {"type": "StateAnimator", "enabled": False, "states": ["Open"], "defaultState": "Open"}],
            children=[prop("Glass", "l03_machineglass", (-8.98, 0.45, -1.5), (0.04, 0.45, 0.45),
                           (0.6, 0.7, 0.8, 1))]),
    ])
