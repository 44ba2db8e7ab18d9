"""The day's world as scene objects: the family house with its garden, the street with the bus stop,
the market and the park. Static scenery only; what a level moves (trays, baskets, bags, the kids)
belongs to that level's module.

Shared by the scene generators (a package, so the generator-sync test does not take it for a
generator): `from day_world import world, SPOTS, spot, person`. `world()` returns the objects to put
at the scene root. Every group object stands at the origin
unrotated, so each piece's position is its world position. Solid pieces carry a static BoxCollider
(scaled with the piece), so the navmesh bakes from them; flat markings do not, nor does the front
door's leaf, which blocks but swings (a kinematic body).

`SPOTS` names the places a person stands at to do something there (on the floor, clear of the
furniture); `world()` also writes each as an empty object "Spots/<name>" with id "spot_<name>", so a
scene can reference it (`ref("spot_kitchen_table")`) and tools can read it from the scene.
`FACING` gives the yaw to stand at some of them with. `person()` makes a character figure (the
parents, the two kids, a visitor) for a level module to place and give its behaviour; `step_at()` a
step of a level's chain at a spot, in the shape the autoplay bot recognises.

Axes: +X east, +Z north, Y up; the ground's top is y = 0. The house spans x -10..10, z -8..8 with the
front door in its south wall; the garden lies south of it, then the street (east-west, z -30..-20);
the market stands at x 70..100 north of the street, the park at x 115..175.
"""
from scene_lib import obj

WALL_HEIGHT = 2.8
WALL_THICKNESS = 0.2

# Colours (RGBA).
WALL = (0.92, 0.88, 0.8, 1)
OUTER_WALL = (0.85, 0.75, 0.62, 1)
WOOD = (0.6, 0.42, 0.26, 1)
FABRIC = (0.35, 0.45, 0.7, 1)
WHITE = (0.95, 0.95, 0.95, 1)
STEEL = (0.7, 0.72, 0.75, 1)
GREEN = (0.25, 0.6, 0.25, 1)
GRASS = (0.42, 0.66, 0.36, 1)
ASPHALT = (0.25, 0.25, 0.27, 1)
PAVING = (0.7, 0.7, 0.68, 1)
LINE = (0.95, 0.95, 0.9, 1)
RED = (0.8, 0.25, 0.2, 1)
TRACK = (0.78, 0.38, 0.28, 1)
CEILING = (0.96, 0.95, 0.92, 0.99)

SPOTS = {
    # house
    "house_start": [0.0, 0.0, 4.0],
    "kids_room": [-6.0, 0.0, 3.0],
    "kids_bed_1": [-7.6, 0.0, 6.8],
    "kids_bed_2": [-4.1, 0.0, 6.8],
    "kids_desk": [-3.5, 0.0, 1.9],
    "kitchen": [5.5, 0.0, 1.2],
    "kitchen_table": [3.7, 0.0, 3.5],
    "kitchen_stool": [4.8, 0.0, 1.5],
    "kitchen_counter": [5.5, 0.0, 6.3],
    "kitchen_tray": [4.0, 0.0, 6.3],
    "kitchen_stove": [8.9, 0.0, 6.3],
    "kitchen_shelf": [9.0, 0.0, 4.0],
    "living_room": [6.0, 0.0, -3.0],
    "sofa": [2.0, 0.0, -5.4],
    "bathroom": [-6.5, 0.0, -5.0],
    "laundry": [-6.5, 0.0, -1.5],
    "laundry_basket": [-6.0, 0.0, -0.6],
    "washing_machine": [-8.3, 0.0, -1.5],
    "front_door_inside": [4.8, 0.0, -7.0],
    "front_door": [4.8, 0.0, -9.0],
    "door_bell": [6.0, 0.0, -9.0],
    # garden
    "garden": [0.0, 0.0, -12.0],
    "garden_plant_1": [-6.0, 0.0, -12.0],
    "garden_plant_2": [-2.0, 0.0, -15.0],
    "garden_gate": [4.8, 0.0, -21.0],
    # street
    "driveway": [14.0, 0.0, -12.0],
    "car_home": [14.0, 0.0, -15.0],
    "home_parking": [14.0, 0.0, -11.0],
    "bus_stop": [22.0, 0.0, -22.3],
    "street": [40.0, 0.0, -27.0],
    # market
    "car_market": [65.0, 0.0, -16.0],
    "market_parking": [65.0, 0.0, -12.0],
    "market_entrance": [85.0, 0.0, -19.5],
    "market_inside": [85.0, 0.0, -15.0],
    "market_shelf_1": [77.3, 0.0, -5.5],
    "market_shelf_2": [87.7, 0.0, -5.5],
    "till": [80.0, 0.0, -16.4],
    # park
    "car_park": [110.0, 0.0, -16.0],
    "park_entrance": [118.0, 0.0, -19.0],
    "park": [135.0, 0.0, -17.0],
    "pitch_centre": [140.0, 0.0, -4.0],
    "goal_west": [126.5, 0.0, -4.0],
    "goal_east": [153.5, 0.0, -4.0],
    "race_start": [122.0, 0.0, 18.0],
    "race_finish": [168.0, 0.0, 18.0],
    "park_bench": [160.0, 0.0, -15.0],
}

# Yaw in degrees (0 faces +Z, 90 faces +X) to stand or park at a spot with.
FACING = {
    "car_home": 180.0,
    "car_market": 0.0,
    "car_park": 0.0,
    "house_start": 180.0,
    "race_start": 90.0,
}


def spot(name):
    """A copy of a named spot's position, to put into a scene."""
    return list(SPOTS[name])


def piece(name, centre, size, colour, solid=True, tag=None, step=None):
    """A box: a unit cube scaled to `size` and centred on `centre`, with a static collider when solid.
    `step`: the footstep clip of walking on it, when it is not a floor's."""
    components = [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": list(colour)}]
    if solid:
        components.append({"type": "BoxCollider"})
    if step:
        components.append({"type": "FootstepSurface", "step": step})
    return obj(name, tag=tag, pos=list(centre), scale=list(size), components=components)


def on_floor(name, x, z, size, colour, solid=True, tag=None):
    """A box standing on the ground with its footprint centred on (x, z)."""
    return piece(name, (x, size[1] / 2.0, z), size, colour, solid, tag)


def wall_x(name, z, x0, x1, gaps=(), height=WALL_HEIGHT, colour=WALL):
    """Wall pieces along X at `z` from x0 to x1, leaving the (from, to) gaps open. Tagged "Wall", so
    the walking camera pulls in in front of them rather than looking at their back."""
    return _wall(name, x0, x1, gaps, lambda a, b: ((a + b) / 2.0, height / 2.0, z),
                 lambda a, b: (b - a, height, WALL_THICKNESS), colour)


def wall_z(name, x, z0, z1, gaps=(), height=WALL_HEIGHT, colour=WALL):
    """Wall pieces along Z at `x` from z0 to z1, leaving the (from, to) gaps open."""
    return _wall(name, z0, z1, gaps, lambda a, b: (x, height / 2.0, (a + b) / 2.0),
                 lambda a, b: (WALL_THICKNESS, height, b - a), colour)


def _wall(name, start, end, gaps, centre, size, colour):
    pieces, at = [], start
    for g0, g1 in sorted(gaps) + [(end, end)]:
        if g0 > at:
            suffix = "" if not gaps else str(len(pieces) + 1)
            pieces.append(piece(name + suffix, centre(at, g0), size(at, g0), colour, tag="Wall"))
        at = g1
    return pieces


# Fixtures of the house that some levels move: the washing machine (its door opened in level 3, shut
# and the drum turning in level 4). A level that moves one places its own, with its animator;
# `fixtures()` shows the rest still. The front door is the house's own: it swings in every level.
FIXTURES = [
    ("WashingMachine", "WashingMachine", (-9.4, 0.0, -1.5), 90.0, (3, 4)),
]


def fixtures(level=None):
    """The house's movable fixtures standing still, less those that `level` moves itself."""
    return [model(name, file, at, yaw) for name, file, at, yaw, movers in FIXTURES if level not in movers]


def shelf(name, x, z):
    """A market shelf 9 m long: its box keeps the collider; three 3 m shelving units show it."""
    return [obj(name, pos=[x, 0.9, z], scale=[1.0, 1.8, 9.0], components=[{"type": "BoxCollider"}])] + [
        model("%sUnit%d" % (name, i + 1), "ShopShelf", (x, 0.0, z - 3.0 + 3.0 * i)) for i in range(3)]


def group(name, children, **kwargs):
    return obj(name, children=children, **kwargs)


def combined(name, colour, pieces):
    """A group of static, non-blocking pieces merged into one mesh of one colour when it is created.
    Its own mesh starts empty; it stands at the origin, so the merged mesh keeps world positions."""
    return obj(name, components=[
        {"type": "MeshFilter", "mesh": {"positions": [], "subMeshes": [[]]}},
        {"type": "MeshRenderer", "color": list(colour)},
        {"type": "CombinedMesh", "givenposition": [0, 0, 0], "givenscale": [1, 1, 1], "givenrotation": [0, 0, 0]},
    ], children=pieces)


def model(name, file, at, yaw=0.0, id=None, tag=None, active=True, components=None, children=None):
    """An object showing content/models/`file`.glb, its floor point at `at`, turned by `yaw`; the Model
    comes after `components` (a ChosenCharacter must wake before it)."""
    return obj(name, id=id, tag=tag, active=active, pos=list(at), rot=[0.0, yaw, 0.0] if yaw else None,
               components=list(components or []) + [{"type": "Model", "file": file}], children=children)


def furniture(name, x, z, size, file, yaw=0.0, solid=True, tag=None):
    """A piece of furniture standing on the floor at (x, z), as a list of objects: the box of `size`
    keeps its collider and place (so the navmesh bakes as before) but draws nothing, and the model
    `file` stands in its place."""
    shown = model(name + "Model", file, (x, 0.0, z), yaw)
    if not solid:
        return [shown]
    return [obj(name, tag=tag, pos=[x, size[1] / 2.0, z], scale=list(size), components=[{"type": "BoxCollider"}]),
            shown]


# The kids' models by the heights the levels give them.
KID_MODELS = {1.1: "Kid1", 1.0: "Kid2"}
# How far below the top of a seat a sitting kid's origin goes: their thighs' height when the "Sit"
# clip has them seated (the knee's height plus the thigh, in tools/models).
SEAT_DROP = {"Kid1": 0.33, "Kid2": 0.31}


def person(name, id, at, height=1.75, colour=FABRIC, yaw=0.0, tag=None, components=None, file=None, states=None,
           children=None):
    """A character figure standing at `at`, feet at the object's origin: one of the day's people
    (`file`; else a kid by `height`, about 1.1 or 1.0; else a passer-by), posed by a state animator
    playing the first of `states` ("Idle"), unless `components` bring an animator of their own. It
    neither blocks nor moves; the level module adds what it does (a NavAgent to walk, a collider to be
    found, the kid of a dialogue). `colour` is no longer drawn; the model has its own."""
    del colour
    if file is None:
        file = KID_MODELS.get(round(height, 2), "Kid1") if height < 1.3 else "Walker1"
    components = list(components or [])
    if not any(c.get("type") == "StateAnimator" for c in components):
        states = states or ["Idle"]
        components.append({"type": "StateAnimator", "states": list(states), "defaultState": states[0]})
    return model(name, file, at, yaw, id=id, tag=tag, components=components, children=children)


def step_at(name, id, where, components, active=False, size=(1.6, 2.0, 1.6), yaw=0.0):
    """A step of a level's chain standing on the floor at `where` (a spot name or a position): a
    trigger box with its particle marker, and the step's own components. It starts switched off (the
    step before lights it) unless `active`. Its marker is what the player and the autoplay bot see
    of it: a lit step's particle system draws the sparkles, the beam, the arrow with the distance and
    the minimap pin, and a step that is done removes or switches off its object (or stops its
    particles). Volumes that stay all level (a hazard, a door opener, a "CheckPoint" goal) carry no
    particle system; give a hazard a NavAvoid as well so walkers plan round it."""
    at = spot(where) if isinstance(where, str) else list(where)
    return obj(name, id=id, active=active, pos=at, rot=[0.0, yaw, 0.0] if yaw else None, components=[
        {"type": "BoxCollider", "size": list(size), "center": [0.0, size[1] / 2.0, 0.0], "isTrigger": True},
        {"type": "ParticleSystem"},
        *components,
    ])


def ceiling(width, depth, centre, height):
    """A room's ceiling on top of its walls: solid, so the walking camera stays under it; drawn a hair
    see-through, which keeps it from darkening the rooms with its shadow."""
    return piece("Ceiling", (centre[0], height + 0.05, centre[1]), (width, 0.1, depth), CEILING)


def house():
    walls = group("Walls", [
        *wall_x("North", 8.0, -10.1, 10.1, colour=OUTER_WALL),
        *wall_x("South", -8.0, -10.1, 10.1, gaps=[(4.0, 5.6)], colour=OUTER_WALL),
        *wall_z("West", -10.0, -8.0, 8.0, colour=OUTER_WALL),
        *wall_z("East", 10.0, -8.0, 8.0, colour=OUTER_WALL),
        # between the bedrooms-and-kitchen half and the living half: the hall and the kitchen open onto it
        *wall_x("Middle", 0.0, -10.0, 10.0, gaps=[(-1.3, 1.3), (6.0, 7.6)]),
        *wall_z("KidsRoomDoorWall", -2.0, 0.0, 8.0, gaps=[(2.4, 3.9)]),
        *wall_z("KitchenDoorWall", 2.0, 0.0, 8.0, gaps=[(2.4, 3.9)]),
        *wall_x("BathroomWall", -3.0, -10.0, -4.0, gaps=[(-6.3, -4.8)]),
        *wall_z("BathroomSideWall", -4.0, -8.0, -3.0),
    ])
    kids_room = group("KidsRoom", [
        # the beds' heads against the north wall
        *furniture("Bed1", -9.1, 6.8, (1.4, 0.5, 2.0), "BedBlue", yaw=180.0),
        *furniture("Bed2", -5.6, 6.8, (1.4, 0.5, 2.0), "BedPink", yaw=180.0),
        *furniture("Desk", -3.5, 0.6, (1.6, 0.75, 0.8), "Desk"),
        *furniture("Wardrobe", -9.5, 2.0, (0.8, 2.0, 1.6), "Wardrobe", yaw=90.0),
        on_floor("Rug", -6.0, 4.0, (3.0, 0.01, 2.0), (0.9, 0.7, 0.3, 1), solid=False),
    ])
    kitchen = group("Kitchen", [
        *furniture("Table", 5.5, 3.5, (2.0, 0.75, 1.2), "Table"),
        *furniture("Stool1", 4.8, 2.5, (0.4, 0.45, 0.4), "Stool"),
        *furniture("Stool2", 6.2, 2.5, (0.4, 0.45, 0.4), "Stool"),
        *furniture("Stool3", 4.8, 4.5, (0.4, 0.45, 0.4), "Stool"),
        *furniture("Stool4", 6.2, 4.5, (0.4, 0.45, 0.4), "Stool"),
        # along the north wall, their fronts to the room
        *furniture("Counter", 5.6, 7.5, (4.8, 0.9, 0.6), "KitchenCounter", yaw=180.0),
        *furniture("Stove", 8.9, 7.5, (1.8, 0.92, 0.6), "Stove", yaw=180.0),
        *furniture("Fridge", 2.6, 7.4, (0.9, 1.8, 0.8), "Fridge", yaw=180.0),
        # above head height, so the floor under it stays walkable
        piece("Shelf", (9.75, 2.05, 4.0), (0.3, 0.1, 1.6), WOOD),
    ])
    living = group("LivingRoom", [
        *furniture("Sofa", 2.0, -6.6, (3.0, 0.8, 1.0), "Sofa"),
        *furniture("CoffeeTable", 2.0, -4.2, (1.4, 0.45, 0.8), "CoffeeTable"),
        # against the east wall, its screen to the sofa
        *furniture("TV", 9.7, -4.0, (0.4, 1.2, 2.0), "TV", yaw=-90.0),
        *furniture("Armchair", -2.5, -6.8, (1.0, 0.8, 1.0), "Armchair"),
    ])
    bathroom = group("Bathroom", [
        *furniture("Bathtub", -8.5, -6.9, (2.6, 0.6, 1.0), "Bathtub"),
        *furniture("Sink", -5.0, -7.6, (0.8, 0.9, 0.5), "Sink"),
        *furniture("Toilet", -6.8, -7.5, (0.5, 0.45, 0.6), "Toilet"),
    ])
    laundry = group("Laundry", [
        # the machine's box only: each level shows the machine as that level leaves it (levels/)
        obj("WashingMachine", pos=[-9.4, 0.45, -1.5], scale=[0.8, 0.9, 0.8], components=[{"type": "BoxCollider"}]),
        *furniture("LaundryShelf", -9.6, -0.4, (0.6, 1.6, 0.5), "LaundryShelf", yaw=90.0),
    ])
    # The front door swings on its hinge at the doorway's west side, away from whoever comes near: it opens
    # as they do (its OnOffEnv sets the hinge's "Open"), stays open while they are in the doorway, shuts after.
    # Its leaf blocks while shut but moves (kinematic), so the navmesh keeps the way through free.
    # The door model stands in the doorway, its frame still; its "Leaf" node is the leaf that swings (the
    # model takes that child over), with the leaf's box collider under it. Turned round, the model has its
    # hinge edge on the hinge and the leaf reaching east from it, as the swing expects.
    door_leaf = obj("Door", pos=[-0.8, 1.05, 0.0], scale=[1.6, 2.1, 0.06], components=[
        {"type": "BoxCollider"}, {"type": "RigidBody", "isKinematic": True, "useGravity": False}])
    front_door = group("FrontDoor", [
        obj("DoorHinge", id="frontdoor_hinge", pos=[4.0, 0.0, -8.0], components=[
            {"type": "StateAnimator", "states": ["Closed", "Opening", "Closing"], "defaultState": "Closed"}],
            children=[
                model("DoorModel", "Door", (0.8, 0.0, 0.0), 180.0,
                      children=[obj("Leaf", id="frontdoor_leaf", children=[door_leaf])]),
                obj("DoorTrigger", pos=[0.8, 0.0, 0.0], components=[
                    {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.0, 3.0], "center": [0.0, 1.0, 0.0]},
                    {"type": "OnOffEnv", "OpenDoor": True},
                    {"type": "DoorSwing", "leaf": "#frontdoor_leaf", "openAngle": 100.0}]),
            ]),
        piece("Bell", (6.0, 1.3, -8.15), (0.12, 0.12, 0.05), (0.9, 0.8, 0.2, 1), solid=False),
        on_floor("DoorMat", 4.8, -8.6, (1.4, 0.01, 0.8), (0.5, 0.3, 0.2, 1), solid=False),
    ])
    floor = piece("Floor", (0.0, 0.005, 0.0), (20.0, 0.01, 16.0), (0.8, 0.7, 0.55, 1), solid=False)
    return group("House", [floor, ceiling(20.2, 16.2, (0.0, 0.0), WALL_HEIGHT), walls, kids_room, kitchen, living,
                           bathroom, laundry, front_door])


def garden():
    flowers = [piece("Flower%d" % (i + 1), (-8.5 + 1.5 * i, 0.15, -8.6), (0.3, 0.3, 0.3), RED, solid=False)
               for i in range(8)]
    return group("Garden", [
        *wall_x("FenceSouth", -20.0, -10.0, 10.0, gaps=[(4.0, 5.6)], height=0.8, colour=WOOD),
        *wall_z("FenceWest", -10.0, -20.0, -8.0, height=0.8, colour=WOOD),
        *wall_z("FenceEast", 10.0, -20.0, -8.0, gaps=[(-13.0, -11.0)], height=0.8, colour=WOOD),
        *furniture("Plant1", -6.0, -13.0, (0.6, 0.8, 0.6), "Plant"),
        *furniture("Plant2", -2.0, -16.0, (0.6, 0.8, 0.6), "FlowerPot"),
        *furniture("Plant3", 7.5, -17.0, (0.8, 1.2, 0.8), "Bush"),
        *furniture("Tree", -7.5, -18.0, (0.5, 3.0, 0.5), "Tree"),
        on_floor("Path", 4.8, -14.0, (1.4, 0.01, 12.0), PAVING, solid=False),
        # the flower bed along the house front: many small pieces drawn as one mesh
        combined("FlowerBed", RED, flowers),
    ])


def street():
    stripes = [piece("Stripe%d" % (i + 1), (-20.0 + 8.0 * i, 0.015, -27.0), (3.0, 0.01, 0.15), LINE, solid=False)
               for i in range(25)]
    return group("Street", [
        # the road is solid and tagged, so a car knows it is on it; its top is a hair above the ground
        piece("Road", (75.0, -0.15, -27.0), (210.0, 0.32, 6.0), ASPHALT, tag="Road", step="StepRoad"),
        piece("Sidewalk", (75.0, 0.005, -22.0), (210.0, 0.01, 4.0), PAVING, solid=False),
        piece("Driveway", (14.0, 0.005, -14.5), (6.0, 0.01, 11.0), PAVING, solid=False),
        combined("RoadMarkings", LINE, stripes),
        group("BusStop", [
            piece("Roof", (22.0, 2.45, -20.9), (3.2, 0.1, 1.4), STEEL, solid=False),
            on_floor("BackWall", 22.0, -20.3, (3.2, 2.4, 0.1), (0.6, 0.75, 0.85, 1)),
            *furniture("Bench", 22.0, -20.75, (2.4, 0.45, 0.5), "Bench"),
            on_floor("Sign", 20.0, -23.0, (0.12, 2.6, 0.12), STEEL),
            piece("SignPlate", (20.0, 2.4, -23.0), (0.6, 0.4, 0.05), (0.2, 0.4, 0.8, 1), solid=False),
        ]),
        # the lamps lean out over the road
        *furniture("Lamp1", 35.0, -20.4, (0.15, 4.0, 0.15), "LampPost", yaw=180.0),
        *furniture("Lamp2", 55.0, -20.4, (0.15, 4.0, 0.15), "LampPost", yaw=180.0),
    ])


def market():
    return group("Market", [
        *wall_x("South", -18.0, 70.0, 100.0, gaps=[(83.0, 87.0)], height=4.0, colour=(0.9, 0.9, 0.95, 1)),
        *wall_x("North", 2.0, 70.0, 100.0, height=4.0, colour=(0.9, 0.9, 0.95, 1)),
        *wall_z("West", 70.0, -18.0, 2.0, height=4.0, colour=(0.9, 0.9, 0.95, 1)),
        *wall_z("East", 100.0, -18.0, 2.0, height=4.0, colour=(0.9, 0.9, 0.95, 1)),
        piece("Floor", (85.0, 0.005, -8.0), (30.0, 0.01, 20.0), (0.85, 0.85, 0.8, 1), solid=False),
        ceiling(30.2, 20.2, (85.0, -8.0), 4.0),
        *[o for i, x in enumerate((76.0, 81.5, 89.0, 94.5)) for o in shelf("Shelf%d" % (i + 1), x, -5.5)],
        # the cashier stands north of it, the customers come from the south
        *furniture("Till", 80.0, -15.0, (2.4, 1.0, 0.8), "Till", yaw=180.0),
        piece("Sign", (85.0, 4.6, -18.2), (8.0, 1.2, 0.1), (0.2, 0.6, 0.3, 1), solid=False),
        piece("Parking", (65.0, 0.005, -14.0), (10.0, 0.01, 10.0), PAVING, solid=False),
    ])


def park():
    # the posts are the world's own; the goal's bar, net and frame between them open to the pitch
    goal = lambda side, x: [
        on_floor("%sGoalPost1" % side, x, -5.8, (0.15, 2.2, 0.15), WHITE),
        on_floor("%sGoalPost2" % side, x, -2.2, (0.15, 2.2, 0.15), WHITE),
        model("%sGoal" % side, "GoalNet", (x, 0.0, -4.0), 90.0 if side == "West" else -90.0),
    ]
    lanes = [piece("Lane%d" % (i + 1), (145.0, 0.01, 14.5 + 1.5 * i), (50.0, 0.01, 0.08), LINE, solid=False)
             for i in range(4)]
    trees = [o for i, (x, z) in enumerate([(117.0, 0.0), (117.0, 10.0), (172.0, 0.0), (172.0, 10.0), (160.0, 28.0)])
             for o in furniture("Tree%d" % (i + 1), x, z, (0.5, 4.0, 0.5), "PineTree" if i % 2 else "Tree")]
    return group("Park", [
        piece("Lawn", (145.0, 0.005, 7.0), (60.0, 0.01, 50.0), GRASS, solid=False),
        group("Pitch", [
            piece("Field", (140.0, 0.008, -4.0), (30.0, 0.01, 20.0), (0.3, 0.62, 0.3, 1), solid=False),
            piece("CentreLine", (140.0, 0.012, -4.0), (0.1, 0.01, 20.0), LINE, solid=False),
            *goal("West", 125.0), *goal("East", 155.0),
        ]),
        group("RaceTrack", [
            piece("Track", (145.0, 0.008, 17.75), (50.0, 0.01, 6.5), TRACK, solid=False),
            combined("Lanes", LINE, lanes),
            piece("StartLine", (122.0, 0.012, 17.75), (0.2, 0.01, 6.5), LINE, solid=False),
            piece("FinishLine", (168.0, 0.012, 17.75), (0.2, 0.01, 6.5), LINE, solid=False),
        ]),
        group("Trees", trees),
        *furniture("Bench", 160.0, -16.2, (2.0, 0.45, 0.6), "Bench"),
    ])


def edge():
    """What keeps a car in the world: a hedge round the ground's edge, and a rail along the road's
    south side, where the ground ends a few metres past the kerb. Tagged "Wall" like the house's
    walls, so the walking camera stays on this side of them."""
    hedge, rail = (0.2, 0.45, 0.22, 1), (0.75, 0.75, 0.78, 1)
    return group("Edge", [
        on_floor("HedgeNorth", 75.0, 37.5, (220.0, 2.0, 1.0), hedge, tag="Wall"),
        on_floor("HedgeSouth", 75.0, -37.5, (220.0, 2.0, 1.0), hedge, tag="Wall"),
        on_floor("HedgeWest", -34.5, 0.0, (1.0, 2.0, 76.0), hedge, tag="Wall"),
        on_floor("HedgeEast", 184.5, 0.0, (1.0, 2.0, 76.0), hedge, tag="Wall"),
        on_floor("RoadRail", 75.0, -30.4, (210.0, 0.9, 0.3), rail, tag="Wall"),
    ])


def spots():
    return group("Spots", [obj(name, id="spot_" + name, pos=list(p),
                               rot=[0.0, FACING[name], 0.0] if name in FACING else None)
                           for name, p in SPOTS.items()])


def world():
    """The whole world's scenery, the ground under it and the named spots."""
    ground = piece("Ground", (75.0, -0.5, 0.0), (220.0, 1.0, 76.0), (0.5, 0.62, 0.42, 1), step="StepGrass")
    return [group("World", [ground, house(), garden(), street(), market(), park(), edge()]), spots()]
