#!/usr/bin/env python3
"""Writes content/scenes/WalkTest.scene.json: a small course for the player and the car.

Along +Z from the start: a trigger box, a 0.25 m step, a ramp up to a 2 m platform, and a wall at the
platform's far end. The car stands to the side on the floor. Run this after changing it.
"""
from scene_lib import box_collider, camera, car_engine, comp, mesh, obj, write_scene


def box(name, centre, size, tag=None, trigger=False, colour=(0.7, 0.7, 0.7, 1)):
    o = obj(name, pos=centre, scale=[1, 1, 1],
            components=[box_collider(size, trigger=trigger), *mesh("Cube", color=colour)])
    if tag:
        o["tag"] = tag  # after the components, where this scene has always had it
    return o


def main():
    ramp_mesh = {
        "name": "Ramp",
        "positions": [[-3, 0, 14], [3, 0, 14], [3, 2, 20], [-3, 2, 20]],
        "subMeshes": [[0, 2, 1, 0, 3, 2]],
    }
    ramp_filter, ramp_renderer = mesh(ramp_mesh)
    player = obj("Player", id="player", tag="Player", pos=[0, 0.02, 0], components=[
        comp("CharacterMover", radius=0.4, height=1.8, center=[0, 0.9, 0], stepOffset=0.35, slopeLimit=45),
        comp("PlayerMove"),
        comp("PlayerInputControllerC", mainModel="#model"),
        comp("StateAnimator"),
        comp("PlayerAnimationC", mainModel="#model", idle="idle", walk="walk", run="run", jump="jump", die="die"),
    ], children=[
        obj("Model", id="model", components=[
            comp("StateAnimator"),
            comp("ClipAnimation", clips=["idle", "walk", "run", "jump", "die"], clip="idle"),
        ]),
    ])
    write_scene("WalkTest", [
            box("Floor", [0, -0.5, 10], [30, 1, 50], colour=(0.45, 0.6, 0.4, 1)),
            box("TriggerBox", [0, 1, 6], [2, 2, 2], trigger=True, colour=(0.9, 0.8, 0.2, 0.4)),
            box("Step", [0, 0.125, 11.5], [6, 0.25, 3]),
            obj("Ramp", components=[ramp_filter, comp("MeshCollider"), ramp_renderer]),
            box("Platform", [0, 1, 23], [6, 2, 6]),
            box("Wall", [0, 3.5, 26.1], [6, 3, 0.2], tag="Wall", colour=(0.8, 0.4, 0.3, 1)),
            player,
            # The car reads its own axes, so the walk's "Vertical" does not drive it too.
            obj("DriveCanvas", id="drivecanvas", components=[
                comp("Canvas"),
                comp("DriveControls", throttleAxis="CarThrottle", steerAxis="CarSteer", brakeButton="CarBrake")]),
            obj("Car", id="car", tag="Car", pos=[8, 0.5, 0], components=[
                comp("RigidBody", mass=1200, drag=0.05),
                box_collider([1.8, 0.8, 4.0]),
                comp("CarController", controls="#drivecanvas"), car_engine()]),
            obj("Camera", pos=[6, 8, -8], rot=[30, -30, 0], components=[camera()]),
    ], "walk_test.py")


if __name__ == "__main__":
    main()
