"""Level 2's objects, under its root "Levels/Level02": the school run and tidying up. The kids wait
at the bus stop; the parent sees them off (the screen fades, the school bus comes and takes them,
it fades again), comes back in through the front door, which opens as they pass, picks the two toys
off the floor into the toy box and sweeps the living room, which completes the level."""
from day_world import spot, step_at, person
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import checkpoint, prop
from scene_lib import obj, ref

TOY_RED = (0.9, 0.2, 0.2, 1)
TOY_BLUE = (0.2, 0.4, 0.9, 1)
BUS = (0.95, 0.75, 0.1, 1)


def toy_pickup(name, id, where, toy, in_box, next_id):
    return step_at(name, id, where, [checkpoint(next_id, PlayAnimation="TrayPick", PickBrush="#" + toy,
                                                BrushInHand="#" + in_box, b_bpick=True)])


def school_bus(start_x):
    # the bus model, its front to the east
    bus = prop("SchoolBus", "l02_schoolbus", (start_x, 1.4, -27.0), (2.6, 2.8, 10.0), BUS, active=False, file="Bus",
               yaw=90.0)
    bus["components"].append({"type": "TranslaeObject", "forward": True, "speed": 5.0})
    return bus


def build():
    x, _, z = spot("bus_stop")
    return level_root(2, children=[
        # Seeing the kids off: two fades with the school bus between them; then back to the house.
        step_at("BusStop", "l02_bus", "bus_stop", [{
            "type": "BusTrigger", "NextParticle": ref("l02_indoors"), "FadeImage": ref("fadeimage"),
            "ObjecOff": [ref("l02_kid1"), ref("l02_kid2"), ref("l02_schoolbags"), ref("l02_schoolbus")]}],
            active=True, size=(2.4, 2.0, 1.6)),
        # the kids wave at the parent from the stop, their bags beside them
        person("Kid1", "l02_kid1", [x - 0.8, 0.0, z + 1.0], height=1.1, yaw=180.0, states=["Wave"]),
        person("Kid2", "l02_kid2", [x + 0.8, 0.0, z + 1.0], height=1.0, yaw=180.0, states=["Idle"]),
        prop("SchoolBags", "l02_schoolbags", (x, 0.2, z + 1.6), (0.8, 0.4, 0.3), (0.3, 0.5, 0.3, 1),
             file="SchoolBag"),
        # The school bus drives along the street past the stop while it is shown (between the fades),
        # from 10 m before the stop to 10 m after it.
        school_bus(x - 10.0),
        # The front door (part of the house) opens as they come near it.
        # Back inside: the marker in the hall lights the first toy.
        step_at("Indoors", "l02_indoors", "front_door_inside", [checkpoint("l02_toy1", button=False)]),
        toy_pickup("Toy1", "l02_toy1", [-6.5, 0.0, 4.2], "l02_toycar", "l02_toycarinbox", "l02_toy2"),
        toy_pickup("Toy2", "l02_toy2", [5.0, 0.0, -2.0], "l02_ball", "l02_ballinbox", "l02_sweep"),
        prop("ToyCar", "l02_toycar", (-6.5, 0.1, 4.6), (0.3, 0.2, 0.5), TOY_RED, file="ToyCar"),
        prop("Ball", "l02_ball", (5.0, 0.15, -1.6), (0.3, 0.3, 0.3), TOY_BLUE, file="ToyBall"),
        prop("ToyBox", "l02_toybox", (-3.0, 0.25, 7.4), (1.0, 0.5, 0.6), (0.6, 0.42, 0.26, 1), file="ToyBox",
             yaw=180.0),
        prop("ToyCarInBox", "l02_toycarinbox", (-3.2, 0.55, 7.4), (0.3, 0.2, 0.5), TOY_RED, active=False,
             file="ToyCar"),
        prop("BallInBox", "l02_ballinbox", (-2.8, 0.6, 7.4), (0.3, 0.3, 0.3), TOY_BLUE, active=False, file="ToyBall"),
        prop("Teddy", "l02_teddy", (-6.2, 0.2, 7.6), (0.2, 0.4, 0.2), TOY_RED, file="Teddy", yaw=200.0),
        # Sweeping the living room: the broom's animator plays and the level is done.
        step_at("Sweep", "l02_sweep", "living_room", [checkpoint(
            None, button=False, PickBrush="#l02_broom", b_Animator=True)]),
        obj("Broom", id="l02_broom", pos=[6.4, 0.0, -3.0], components=[
            {"type": "StateAnimator", "enabled": False, "states": ["Sweep"], "defaultState": "Sweep"},
            {"type": "Model", "file": "Broom"}]),
    ])
