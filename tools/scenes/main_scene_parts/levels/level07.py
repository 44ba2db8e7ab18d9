"""Level 7's objects, under its root "Levels/Level07": home with the shopping. The parent takes the
bags from the till, loads them into the boot, gets into the car, drives back along the road past two
markers and pulls into the bay in front of the house, where they get out beside the car and the level
is done."""
from day_world import step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import BAGS_IN_HANDS, carried, checkpoint, drop_off, prop

BAG = (0.9, 0.85, 0.6, 1)


def build():
    return level_root(7, children=[
        step_at("TakeBags", "l07_bags", [82.0, 0.0, -16.4], [checkpoint(
            "l07_boot", PlayAnimation="TrayPick", PickBrush="#l07_bagsontill", BrushInHand="#l07_bagsinhand",
            b_bpick=True)], active=True),
        prop("BagsOnTill", "l07_bagsontill", (81.0, 1.2, -15.0), (0.8, 0.4, 0.3), BAG),
        carried("BagsInHand", "l07_bagsinhand", "ShoppingBags", at=BAGS_IN_HANDS),
        # At the car's boot: the bags go in.
        step_at("Boot", "l07_boot", [65.0, 0.0, -19.4], [checkpoint(
            "l07_getin", PlayAnimation="TrayPick", PickBrush="#l07_bagsinhand", BrushInHand="#l07_bagsinboot",
            b_bDrop=True)]),
        prop("BagsInBoot", "l07_bagsinboot", (65.0, 1.1, -17.6), (0.8, 0.3, 0.3), BAG, active=False),
        step_at("GetIn", "l07_getin", [62.9, 0.0, -16.0], [checkpoint(
            "l07_road1", button=False, b_CarEnter="#carenterbtn")]),
        step_at("Road1", "l07_road1", [52.0, 0.0, -27.0], [checkpoint("l07_road2", button=False)], size=(6.0, 3.0, 6.0)),
        step_at("Road2", "l07_road2", [16.0, 0.0, -27.0], [checkpoint("l07_bay", button=False)], size=(6.0, 3.0, 6.0)),
        # The bay at home: the parent gets out beside it and the level is done.
        drop_off("HomeBay", "l07_bay", [14.0, 0.0, -12.0], "Parti2", size=(4.0, 3.0, 6.0)),
    ])
