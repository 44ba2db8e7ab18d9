"""Level 0's objects, under its root "Levels/Level00": morning. The parent walks into the kids' room
and wakes each kid with a few words at their bed; the second kid's last line completes the level."""
from day_world import person, step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import talk
from scene_lib import ref


def build():
    return level_root(0, children=[
        # Into the kids' room: the marker only lights the first bed.
        step_at("KidsRoom", "l00_kidsroom", "kids_room",
                [{"type": "DirectionCheckpoint", "NextParticle": ref("l00_wake1"), "GM": ref("gm")}], active=True,
                size=(2.0, 2.0, 2.0)),
        step_at("WakeKid1", "l00_wake1", "kids_bed_1", [talk([
            "Good morning, sleepyhead! Time to get up.",
            "Five more minutes...",
            "The bus won't wait. Up you get!",
        ], next_id="l00_wake2")], yaw=-90.0),
        step_at("WakeKid2", "l00_wake2", "kids_bed_2", [talk([
            "Rise and shine! Breakfast is nearly ready.",
            "Is it pancakes?",
            "Get dressed and come and see.",
        ])], yaw=-90.0),
        # The two kids, asleep in their beds.
        person("Kid1", "l00_kid1", [-9.1, 0.5, 6.8], height=1.1, colour=(0.9, 0.5, 0.2, 1), yaw=-90.0),
        person("Kid2", "l00_kid2", [-5.6, 0.5, 6.8], height=1.0, colour=(0.5, 0.3, 0.8, 1), yaw=-90.0),
    ])
