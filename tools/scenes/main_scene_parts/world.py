"""What the levels share in the world: the day's world itself, spawn points, car positions, the car,
hand bags, environment objects, parking, the two players and the cameras."""
import math

from day_world import FACING, spot, world
from main_scene_parts.levels import COUNT
from scene_lib import box_collider, camera, car_engine, comp, obj, ref

# The spot each level's player starts at: house levels in the house, market levels at the market, park
# levels at the park. A level module may place its first step anywhere; this only says where it begins.
SPAWN_SPOTS = [
    "house_start",        # 0 wake the kids
    "house_start",        # 1 breakfast
    "kids_room",          # 2 the kids to the bus, the toys, sweeping
    "house_start",        # 3 the laundry
    "laundry",            # 4 the machine, the plants
    "front_door",         # 5 to the market by car
    "market_parking",     # 6 shopping
    "market_inside",      # 7 bags and the drive home
    "home_parking",       # 8 the bags into the kitchen, a snack, the sofa
    "kitchen",            # 9 cooking
    "kitchen",            # 10
    "living_room",        # 11
    "front_door",         # 12
    "park_entrance",      # 13
    "park",               # 14
    "park",               # 15
    "park",               # 16
    "living_room",        # 17
    "living_room",        # 18
    "house_start",        # 19
]

# Where the car is staged: 0 at home (level 5), 1 at the market (level 7), 4 at home (level 12),
# 5 at the park (level 16); 2 and 3 are spare places at the park and the market.
CAR_SPOTS = ["car_home", "car_market", "car_park", "market_parking", "car_home", "car_park"]


def spawn_for(level, steps=()):
    """Where level `level` starts: its spawn spot, facing the first of `steps` (positions, in the order
    the level lights them) that is not right there, else the spot's own facing; the walking camera
    starts behind the player, so the first thing a person sees is the way to the first step."""
    name = SPAWN_SPOTS[level]
    at = spot(name)
    yaw = FACING.get(name, 0.0)
    for step in steps:
        dx, dz = step[0] - at[0], step[2] - at[2]
        if math.hypot(dx, dz) > 1.5:
            yaw = round(math.degrees(math.atan2(dx, dz)), 1)
            break
    return at, [0.0, yaw, 0.0]


def steps_of(level_root):
    """The positions of a level's steps (the children of its root with a trigger volume; the roots stand
    at the origin): those lit when the level starts first, then the others in scene order."""
    found = [c for c in level_root.get("children", [])
             if any(x.get("type") == "BoxCollider" and x.get("isTrigger") for x in c.get("components") or [])
             and "position" in c.get("transform", {})]
    found.sort(key=lambda c: c.get("active", True) is False)
    return [c["transform"]["position"] for c in found]


# The car's body rides this high over the ground on its wheels.
CAR_RIDE_HEIGHT = 0.6


def car_position(i):
    name = CAR_SPOTS[i]
    x, _, z = spot(name)
    return [x, CAR_RIDE_HEIGHT, z], [0.0, FACING.get(name, 0.0), 0.0]


# The chores' poses the player's animator plays, and how long the one-shot ones last before the
# walk and stance show again (the clips' lengths in tools/models).
CHORE_STATES = ["Brush", "Sitt", "Sit", "TrayPick", "Talk", "Dance", "Cook", "Kick"]
BACK_AFTER = {"Brush": 2.0, "TrayPick": 1.1, "Talk": 4.8, "Kick": 1.1}


# The characters of the front end's character choice, in its order: their models' names.
CHARACTERS = ["Mom", "Dad", "Grandma", "Aunt"]


def character(name, id, file, carried=(), chosen=False):
    """A parent as the player walks them: the mover, joystick locomotion, the animators and the model
    `file` they pose (with `chosen`, the one chosen in the front end); `carried` are the things a
    level puts in their hands (off until then)."""
    # Each level's spawn point places the player; until then they stand at the origin.
    return obj(name, id=id, tag="Player", pos=[0.0, 0.0, 0.0], components=[
        comp("CharacterMover", radius=0.35, height=1.7, center=[0, 0.85, 0], stepOffset=0.35, slopeLimit=45),
        comp("PlayerMove"),
        comp("PlayerInputControllerC", mainModel=ref(id)),
        # The chores' poses: brushing, sitting, picking up the tray, talking, dancing, kicking. A
        # one-shot pose gives way to the walk and stance again; while a tray or a basket is held, the
        # upper body keeps holding it over the walk.
        comp("StateAnimator", states=CHORE_STATES,
             transitions=[{"from": state, "to": "", "after": after} for state, after in BACK_AFTER.items()],
             layers=[{"state": "TrayPick", "when": "TrayPick", "joint": "Spine"},
                     {"state": "BasketPick", "when": "BasketPick", "joint": "Spine"}]),
        comp("PlayerAnimationC", mainModel=ref(id), idle="idle", walk="walk", run="run", jump="Eating", die="die"),
        # Eating on the "Eating" button: the eating clip plays over the walk, on the upper body.
        comp("PlayerController", GameManage=ref("gm")),
        # A step a stride: on the floor indoors, and of the grass or the road under them outside.
        comp("AudioSource"),
        comp("Footsteps", step="StepFloor"),
        comp("ClipAnimation", clips=["idle", "walk", "run", "Eating", "die"], clip="idle",
             masks=[{"layer": 1, "joint": "Spine"}]),
        # the first player looks like the character chosen in the front end (`file` until one is)
        *([comp("ChosenCharacter", models=list(CHARACTERS))] if chosen else []),
        comp("Model", file=file),
    ], children=[
        # The level controller's success camera is the player's first child; in a small room it stays
        # on this side of the wall in front of them.
        obj("SuccessCamera", id=id + "_successcam", active=False, pos=[0, 1.6, 3.0], rot=[10, 180, 0],
            components=[camera(depth=2), comp("WallClearance")],
            # Confetti showers the success view from the moment it comes on.
            children=[obj("Confetti", pos=[0, 0.4, 2.6], components=[comp("ParticleSystem", effect="Confetti")])]),
        *carried,
    ])


def build(levels, carried=()):
    """The world's top-level objects, in scene order; `levels` is the "Levels" object, whose first steps
    the spawn points face; `carried` go into the first player's hands."""
    roots = levels["children"]
    spawns = []
    for i in range(COUNT):
        p, r = spawn_for(i, steps_of(roots[i]))
        spawns.append(obj("Spawn%02d" % i, id="spawn%02d" % i, pos=p, rot=r))
    # Where the driver stands after driving into a "Parti1" marker (0, beside the market's car park,
    # facing it with the market behind them, so the success camera in front of them is in the open) or a
    # "Parti2" one (1, beside the bay at home).
    drops = [obj("DropPosition0", id="drop0", pos=[69.5, 0.0, -12.0], rot=[0.0, -90.0, 0.0]),
             obj("DropPosition1", id="drop1", pos=[11.0, 0.0, -11.0], rot=[0.0, -90.0, 0.0])]
    car_positions = []
    for i in range(6):
        p, r = car_position(i)
        car_positions.append(obj("CarPosition%d" % i, id="carpos%d" % i, pos=p, rot=r))
    # Bags 0 and 1 are the shopping, by the car at the market; 2 and 3 are the kids' things at home.
    bag_spots = [[63.5, 0.3, -13.0], [64.5, 0.3, -13.0], [-5.5, 0.3, 4.5], [-4.5, 0.3, 4.5]]
    bags = [obj("HandBag%d" % i, id="bag%d" % i, active=False, pos=bag_spots[i],
                components=[box_collider([0.4, 0.5, 0.3], trigger=True)]) for i in range(4)]
    env = [obj("EnvObject%d" % i, id="env%d" % i, active=(i != 2), pos=[0.0, 0.0, -10.0 - i]) for i in range(3)]
    # Standing still until someone gets in: frozen, its controller off; getting in switches both.
    car = obj("Car", id="car", tag="Car", active=False, pos=car_position(0)[0], components=[
        comp("RigidBody", mass=1200.0, drag=0.05, constraints="FreezeAll"),
        box_collider([1.8, 0.8, 4.0]),
        comp("CarController", enabled=False, controls=ref("drivecanvas"), speedometer=ref("speedometer")),
        car_engine(),
        comp("Carrigger", GM=ref("gm")),
        # its body scraping the road or the terrain is written to the log (a kerb taken while parking)
        comp("RayCastParking"),
        # the model's wheels roll with the car and the front ones steer
        comp("CarWheels", model=ref("carmodel")),
        # where it stands, on the minimap
        comp("MapIcon", color=[0.2, 0.5, 1.0, 1.0], size=18.0),
    ], children=[
        # the body and wheels as a model, its ground at the wheels' feet
        obj("CarModel", id="carmodel", pos=[0.0, -CAR_RIDE_HEIGHT, 0.0], components=[comp("Model", file="Car")]),
    ])
    parking = obj("Parking", children=[
        obj("ParkingObject0", id="parkingobj0", active=False),
        obj("ParkingSlot0", id="parking0"),
        obj("ParkingSlot1", id="parking1", active=False),
    ])
    # the first is the one a level plays with (PlayerActive)
    players = obj("Players", children=[character("Mom", "mom", "Mom", carried, chosen=True),
                                       character("Dad", "dad", "Dad")])
    cameras = obj("Cameras", children=[
        # The walking camera orbits the parent: the track pad turns it, and walking turns them its way.
        obj("MoveCamera", id="movecam", pos=[0, 2.5, -4.0], rot=[20, 0, 0], components=[
            camera(depth=1), comp("RPGCamera", target=ref("mom"), distance=3.5)]),
        # The driving camera rides behind the car and looks at it; entering the car switches it on.
        obj("DriveCamera", id="drivecam", active=False, pos=[8.0, 3.0, 0.0], rot=[15, 0, 0],
            components=[camera(depth=1), comp("ChaseCamera", target=ref("car"))]),
    ])
    return [
        *world(),
        obj("SpawnPoints", children=spawns),
        obj("CarPositions", children=car_positions),
        obj("DropPositions", children=drops),
        car,
        obj("HandBags", children=bags),
        obj("EnvObjects", children=env),
        parking,
        players,
        cameras,
    ]
