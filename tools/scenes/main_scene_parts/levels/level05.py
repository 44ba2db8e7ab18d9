"""Level 5's objects, under its root "Levels/Level05": off to the shops. The car waits in the
driveway; the parent gets in with the button that shows beside it, drives down to the road and along
it past two markers, and turns into the market's car park, where they get out beside the car (the
controller's first drop-off point) and the level is done."""
from day_world import step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import checkpoint, drop_off


def build():
    return level_root(5, children=[
        # Beside the driver's door of the car standing in the driveway.
        step_at("GetIn", "l05_getin", [11.6, 0.0, -15.0], [checkpoint(
            "l05_road1", button=False, b_CarEnter="#carenterbtn")], active=True),
        # Markers the car drives through: each lights the next when the car reaches it.
        step_at("Road1", "l05_road1", [30.0, 0.0, -27.0], [checkpoint("l05_road2", button=False)], size=(6.0, 3.0, 6.0)),
        step_at("Road2", "l05_road2", [52.0, 0.0, -27.0], [checkpoint("l05_market", button=False)], size=(6.0, 3.0, 6.0)),
        # The market's car park: the parent gets out beside the car and the level is done.
        drop_off("MarketParking", "l05_market", "market_parking", "Parti1"),
    ])
