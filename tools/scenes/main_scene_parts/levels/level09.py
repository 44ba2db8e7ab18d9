"""Level 9's objects, under its root "Levels/Level09": lunch against the clock. The kids are back from
school in three minutes. The parent fetches the step stool to the kitchen shelf and climbs up for the
pasta, cooks it at the stove and serves it on the table, which stops the clock; the table set for the
kids completes the level. If the clock runs out first, the level fails."""
from day_world import WOOD, spot, step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import carried, checkpoint, prop, spot_marker
from scene_lib import obj, ref

FOOD = (0.95, 0.8, 0.3, 1)
PLATE = (0.97, 0.97, 0.97, 1)


def build():
    shelf = spot("kitchen_shelf")
    return level_root(9, children=[
        # The countdown: put on the player when the level starts (where the failure panel and the skip
        # offer stop it), and serving the lunch, which hides this object, stops it too.
        obj("LunchTimer", id="l09_timer", components=[
            {"type": "TimedLevel", "TimerVal": 180.0, "TimerText": ref("timertext")}]),
        # Up on the stool under the shelf: the stool is moved there and the parent stands on it.
        step_at("Stool", "l09_stool", "kitchen_shelf", [checkpoint(
            "l09_cook", button=False, SitStool="Sit", PositionSet="#l09_onstool", PickBrush="#l09_stoolaway",
            BrushInHand="#l09_stoolundershelf")], active=True),
        prop("StoolAway", "l09_stoolaway", (7.5, 0.225, 1.0), (0.4, 0.45, 0.4), WOOD),
        prop("StoolUnderShelf", "l09_stoolundershelf", (shelf[0], 0.225, shelf[2]), (0.4, 0.45, 0.4), WOOD,
             active=False),
        spot_marker("OnStool", "l09_onstool", [shelf[0], 0.02, shelf[2]], yaw=90.0),
        prop("Pasta", "l09_pasta", (9.7, 2.2, 4.0), (0.2, 0.2, 0.3), FOOD),
        step_at("Cook", "l09_cook", "kitchen_stove", [checkpoint(
            "l09_serve", PlayAnimation="TrayPick", PickBrush="#l09_pasta", BrushInHand="#l09_lunchinhand",
            b_Pick=True)]),
        carried("LunchInHand", "l09_lunchinhand", "Lunch"),
        step_at("Serve", "l09_serve", "kitchen_table", [checkpoint(
            "l09_lunch", PlayAnimation="TrayPick", PickBrush="#l09_lunchinhand", BrushInHand="#l09_lunchontable",
            b_Drop=True, OffItems=["#l09_timer", "#timertext"])], yaw=90.0),
        prop("LunchOnTable", "l09_lunchontable", (5.0, 0.8, 3.5), (0.5, 0.1, 0.5), FOOD, active=False),
        # The table laid for the kids: the plates' animator plays and the level is done.
        step_at("LunchReady", "l09_lunch", "kitchen_table", [checkpoint(
            None, button=False, PickBrush="#l09_plates", b_Animator=True)], size=(2.4, 2.0, 2.4)),
        obj("Plates", id="l09_plates", pos=[5.5, 0.75, 3.1], components=[
            {"type": "StateAnimator", "enabled": False, "states": ["Laid"], "defaultState": "Laid"},
            {"type": "Model", "file": "Plates"}]),
    ])
