"""Level 16: "Take your kids back to home.".

Time to go: the parent calls the kids off the pitch and they run to the car; the parent sees them into
their seats, gets in, drives them home along the street and pulls into the bay in the driveway, where
they get out, which wins the level."""
from main_scene_parts.levels.evening import Level
from main_scene_parts.levels.kit import drop_off, ride_in, walk_to
from main_scene_parts.levels.level12 import kid_figure
from scene_lib import ref


def build():
    lv = Level(16)
    call = [127.0, 0.0, -12.0]
    cx, _, cz = 110.0, 0.0, -16.0  # where the car waits, in the park's car park
    return lv.build([
        lv.step("CallKids", call, [{
            "type": "PassengersPick", "NextParticle": lv.ref("boarding"),
            "IdlePassangers": [lv.ref("playingkid1"), lv.ref("playingkid2")],
            "WalkPassangers": [lv.ref("walkingkid1"), lv.ref("walkingkid2")]}], active=True, size=(2.4, 2.0, 2.4)),
        lv.step("Boarding", [cx - 2.5, 0.0, cz - 1.0], [
            {"type": "PassangerWalk", "SitInPassanger": [lv.ref("seatedkid1"), lv.ref("seatedkid2")]},
            {"type": "DirectionCheckpoint", "NextParticle": lv.ref("carenter"), "GM": ref("gm")}],
            size=(1.6, 2.0, 2.0)),
        lv.step("CarEnter", [cx - 2.5, 0.0, cz + 1.5], [{
            "type": "DirectionCheckpoint", "NextParticle": lv.ref("driveway"), "GM": ref("gm"),
            "b_CarEnter": ref("carenterbtn"), "OffItems": [lv.ref("walkingkid1"), lv.ref("walkingkid2")]}],
            size=(1.6, 2.0, 2.0)),
        # the bay in the driveway: the parent gets out beside it, and the day out is over
        drop_off("Driveway", lv.id("driveway"), lv.at("home_parking"), "Parti2", size=(5.0, 3.0, 6.0)),
        kid_figure(lv, "PlayingKid", 1, [call[0] + 3.0, 0.0, call[2] + 4.0]),
        kid_figure(lv, "PlayingKid", 2, [call[0] + 5.0, 0.0, call[2] + 5.0]),
        # off the pitch they run to the car's side, and ride in the back (the car stands facing north)
        walk_to(kid_figure(lv, "WalkingKid", 1, [call[0] + 3.0, 0.0, call[2] + 4.0], active=False),
                lv.ref("cardoor1"), 2.5),
        walk_to(kid_figure(lv, "WalkingKid", 2, [call[0] + 5.0, 0.0, call[2] + 5.0], active=False),
                lv.ref("cardoor2"), 2.5),
        lv.marker("CarDoor1", [cx - 1.6, 0.0, cz - 1.0]),
        lv.marker("CarDoor2", [cx - 1.6, 0.0, cz - 2.0]),
        ride_in(kid_figure(lv, "SeatedKid", 1, [cx - 0.4, 0.3, cz - 0.6], active=False), ref("car"), (-0.4, -0.3, -0.6)),
        ride_in(kid_figure(lv, "SeatedKid", 2, [cx + 0.4, 0.3, cz - 0.6], active=False), ref("car"), (0.4, -0.3, -0.6)),
    ])
