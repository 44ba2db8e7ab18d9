"""Level 8's objects, under its root "Levels/Level08": the shopping in, and a break. The parent picks
the bags up in the driveway, carries them in to the kitchen counter, takes a glass of juice and a
snack at the table (the eating button is there for it), then sits down on the sofa; the television
coming on completes the level."""
from day_world import person, step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import BAGS_IN_HANDS, carried, checkpoint, prop
from main_scene_parts.world import CHARACTERS
from scene_lib import comp, obj, ref

BAG = (0.9, 0.85, 0.6, 1)
GLASS = (0.95, 0.6, 0.1, 1)
SOFA_END = [-0.2, 0.0, -5.6]


def build():
    return level_root(8, children=[
        step_at("Bags", "l08_bags", [14.0, 0.0, -15.0], [checkpoint(
            "l08_counter", PlayAnimation="TrayPick", PickBrush="#l08_bagsdriveway", BrushInHand="#l08_bagsinhand",
            b_bpick=True)], active=True),
        prop("BagsInDriveway", "l08_bagsdriveway", (14.6, 0.2, -15.0), (0.8, 0.4, 0.3), BAG),
        carried("BagsInHand", "l08_bagsinhand", "ShoppingBags", at=BAGS_IN_HANDS),
        step_at("Counter", "l08_counter", "kitchen_counter", [checkpoint(
            "l08_snack", PlayAnimation="TrayPick", PickBrush="#l08_bagsinhand", BrushInHand="#l08_bagsoncounter",
            b_bDrop=True)]),
        prop("BagsOnCounter", "l08_bagsoncounter", (5.0, 1.1, 7.5), (0.8, 0.4, 0.3), BAG, active=False),
        # A snack at the table: the parent stands there a moment (the eating button is for the snack).
        step_at("Snack", "l08_snack", "kitchen_table", [checkpoint("l08_sofa", button=False, BrushAnim="Brush")]),
        prop("Snack", "l08_snackplate", (4.7, 0.8, 3.4), (0.3, 0.05, 0.3), GLASS),
        # Down on the sofa: the seated figure takes the player's place, the glass is put down.
        # By the sofa's end, where there is room to stand between it and the armchair.
        step_at("Sofa", "l08_sofa", SOFA_END, [{
            "type": "PlayerSitSuccess", "SitPlayer": ref("l08_seated"), "NextParticle": ref("l08_tv"),
            "OffGlass": ref("l08_snackplate"), "OffObjects": [ref("l08_cushion")]}], size=(2.4, 2.0, 2.4)),
        prop("Cushion", "l08_cushion", (2.0, 0.9, -6.6), (0.5, 0.2, 0.4), (0.9, 0.8, 0.3, 1)),
        # the parent on the sofa, as the player chose them
        person("Seated", "l08_seated", [2.0, 0.0, -6.4], file="Mom", states=["Sit"],
               components=[comp("ChosenCharacter", models=list(CHARACTERS))]),
        # The television comes on where they sit: its animator plays and the level is done.
        step_at("Relax", "l08_tv", SOFA_END, [checkpoint(None, button=False, PickBrush="#l08_screen", b_Animator=True)],
                size=(2.4, 2.0, 2.4)),
        # the television's picture, on the house's TV (against the east wall, facing the sofa)
        obj("Screen", id="l08_screen", pos=[9.7, 0.0, -4.0], rot=[0.0, -90.0, 0.0], components=[
            {"type": "StateAnimator", "enabled": False, "states": ["On"], "defaultState": "On"},
            {"type": "Model", "file": "TVPicture"}]),
    ])
