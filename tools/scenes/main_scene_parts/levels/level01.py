"""Level 1's objects, under its root "Levels/Level01": breakfast. The parent picks the breakfast tray
up from the kitchen counter, puts it down on the table and has a word with the kids, who sit waiting
on their stools; the last line completes the level."""
from day_world import SEAT_DROP, WOOD, person, step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import carried, checkpoint, prop, talk

TRAY = (0.85, 0.85, 0.8, 1)


def build():
    return level_root(1, children=[
        step_at("TrayPickUp", "l01_pickup", "kitchen_tray", [checkpoint(
            "l01_putdown", PlayAnimation="TrayPick", PickBrush="#l01_tray", BrushInHand="#l01_trayinhand",
            b_Pick=True)], active=True),
        step_at("TrayOnTable", "l01_putdown", "kitchen_table", [checkpoint(
            "l01_breakfast", PlayAnimation="TrayPick", PickBrush="#l01_trayinhand", BrushInHand="#l01_trayontable",
            b_Drop=True)], yaw=90.0),
        step_at("Breakfast", "l01_breakfast", "kitchen_stool", [talk([
            "Mum: Breakfast is served: toast, eggs and orange juice.",
            "Lily: Yummy! Can I have some jam?",
            "Mum: Of course. Eat up, the bus comes soon.",
        ])]),
        prop("Tray", "l01_tray", (4.0, 0.95, 7.4), (0.6, 0.05, 0.4), TRAY, file="Tray"),
        carried("TrayInHand", "l01_trayinhand", "Tray"),
        prop("TrayOnTable", "l01_trayontable", (5.0, 0.8, 3.5), (0.6, 0.05, 0.4), TRAY, active=False, file="Tray"),
        prop("Toast", "l01_toast", (5.9, 0.8, 3.5), (0.2, 0.05, 0.2), WOOD, file="Lunch"),
        # The kids on the far stools, facing the table.
        person("Kid1", "l01_kid1", [6.2, 0.45 - SEAT_DROP["Kid1"], 2.5], height=1.1, states=["Sit"]),
        person("Kid2", "l01_kid2", [6.2, 0.45 - SEAT_DROP["Kid2"], 4.5], height=1.0, yaw=180.0, states=["Sit"]),
    ])
