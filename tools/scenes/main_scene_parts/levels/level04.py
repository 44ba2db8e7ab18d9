"""Level 4's objects, under its root "Levels/Level04": the wash and the garden. The clothes are in
the machine: the parent closes its door with the close-door button, which starts the wash, then goes
out to the garden and waters the two plants; the sprinkler coming on at the second completes the
level."""
from day_world import step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import checkpoint
from scene_lib import obj, ref


def build():
    return level_root(4, children=[
        step_at("WashingMachine", "l04_machine", "washing_machine", [{
            "type": "CloseMachineDoor", "CloseDoor": ref("closedoorbutton"), "WashingMachine": ref("l04_washer"),
            "NextParticle": ref("l04_plant1"), "MachineSound": "WashingMachine"}], active=True),
        # What runs once the door is shut: the drum's animator and the machine's hum.
        # The machine as level 3 left it, its door open; shutting it starts the drum.
        obj("Washer", id="l04_washer", pos=[-9.4, 0.0, -1.5], rot=[0.0, 90.0, 0.0], components=[
            {"type": "StateAnimator", "enabled": False, "states": ["Idle", "Washing"], "defaultState": "Washing"},
            {"type": "AudioSource", "enabled": False},
            {"type": "Model", "file": "WashingMachineOpen"}]),
        obj("WateringCan", pos=[-5.4, 0.0, -12.6], rot=[0.0, -60.0, 0.0], components=[{"type": "Model", "file": "WateringCan"}]),
        # Watering: the can over the first plant, then the sprinkler by the second.
        step_at("Plant1", "l04_plant1", "garden_plant_1", [checkpoint("l04_plant2", button=False, BrushAnim="Brush")]),
        step_at("Plant2", "l04_plant2", "garden_plant_2", [checkpoint(
            None, button=False, PickBrush="#l04_sprinkler", b_Animator=True)],
            size=(2.4, 2.0, 2.4)),
        obj("Sprinkler", id="l04_sprinkler", pos=[-2.6, 0.0, -16.0], components=[
            {"type": "StateAnimator", "enabled": False, "states": ["Spray"], "defaultState": "Spray"},
            {"type": "Model", "file": "Sprinkler"},
            {"type": "ParticleSystem", "effect": "Spray", "playWhile": ref("l04_sprinkler")}]),
    ])
