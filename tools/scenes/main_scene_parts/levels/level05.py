"""Level 5's objects, under its root "Levels/Level05": off to the shops. The car waits in the
driveway; the parent gets in with the button that shows beside it, drives down to the road and along
it past two markers, and turns into the market's car park, where they get out and the level is done."""
from day_world import spot, step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import checkpoint, spot_marker
from scene_lib import ref


def build():
    return level_root(5, children=[
        # Beside the driver's door of the car standing in the driveway.
        step_at("GetIn", "l05_getin", [11.6, 0.0, -15.0], [checkpoint(
            "l05_road1", button=False, b_CarEnter="#carenterbtn")], active=True),
        # Markers the car drives through: each lights the next when the car reaches it.
        step_at("Road1", "l05_road1", [30.0, 0.0, -27.0], [checkpoint("l05_road2", button=False)], size=(6.0, 3.0, 6.0)),
        step_at("Road2", "l05_road2", [52.0, 0.0, -27.0], [checkpoint("l05_market", button=False)], size=(6.0, 3.0, 6.0)),
        # The market's car park: the parent gets out beside the car and the level is done.
        step_at("MarketParking", "l05_market", "market_parking", [{
            "type": "VehiclePlayer", "GM": ref("gm"), "PlayerDropPos": ref("l05_dropoff")}], size=(6.0, 3.0, 6.0)),
        # Facing the car park with the market behind them, so the success camera in front of them
        # stands on open ground rather than inside the market's wall.
        spot_marker("DropOff", "l05_dropoff", [68.0, 0.02, -12.0], yaw=-90.0),
    ])
