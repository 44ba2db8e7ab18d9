"""What the levels share in the world: spawn points, car positions, the car, hand bags, environment
objects, parking, the two players and the cameras."""
from main_scene_parts.levels import COUNT
from scene_lib import box_collider, camera, capsule_collider, comp, obj


# Where each level's player starts (x, y, z, yaw), in the level's own area.
def spawn_for(level):
    return [level * 40.0, 0.0, 0.0], [0.0, (level * 45) % 360, 0.0]


def car_position(i):
    return [i * 40.0 + 8.0, 0.0, 6.0], [0.0, 90.0 * (i % 4), 0.0]


def character(name, id):
    return obj(name, id=id, tag="Player", pos=[0, 0, 0], components=[
        capsule_collider(0.35, 1.7, center=[0, 0.85, 0]),
    ], children=[
        obj("SuccessCamera", id=id + "_successcam", active=False, pos=[0, 1.6, 3.0], rot=[10, 180, 0],
            components=[camera(depth=2)]),
    ])


def build():
    """The world's top-level objects, in scene order."""
    spawns = []
    for i in range(COUNT):
        p, r = spawn_for(i)
        spawns.append(obj("Spawn%02d" % i, id="spawn%02d" % i, pos=p, rot=r))
    car_positions = []
    for i in range(6):
        p, r = car_position(i)
        car_positions.append(obj("CarPosition%d" % i, id="carpos%d" % i, pos=p, rot=r))
    bags = [obj("HandBag%d" % i, id="bag%d" % i, active=False, pos=[2.0 + i, 0.3, 3.0],
                components=[box_collider([0.4, 0.5, 0.3], trigger=True)]) for i in range(4)]
    env = [obj("EnvObject%d" % i, id="env%d" % i, active=(i != 2), pos=[0.0, 0.0, 10.0 + i]) for i in range(3)]
    car = obj("Car", id="car", tag="Car", active=False, pos=[8.0, 0.0, 6.0], components=[
        comp("RigidBody", mass=1200.0, drag=0.05),
        box_collider([1.8, 1.4, 4.2], center=[0, 0.7, 0]),
    ])
    parking = obj("Parking", children=[
        obj("ParkingObject0", id="parkingobj0", active=False),
        obj("ParkingSlot0", id="parking0"),
        obj("ParkingSlot1", id="parking1", active=False),
    ])
    players = obj("Players", children=[character("Mom", "mom"), character("Dad", "dad")])
    cameras = obj("Cameras", children=[
        obj("MoveCamera", id="movecam", pos=[0, 2.5, -4.0], rot=[15, 0, 0], components=[camera(depth=1)]),
        obj("DriveCamera", id="drivecam", active=False, pos=[8.0, 3.0, 0.0], rot=[15, 0, 0],
            components=[camera(depth=1)]),
    ])
    return [
        obj("SpawnPoints", children=spawns),
        obj("CarPositions", children=car_positions),
        car,
        obj("HandBags", children=bags),
        obj("EnvObjects", children=env),
        parking,
        players,
        cameras,
    ]
