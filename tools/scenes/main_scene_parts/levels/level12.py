"""Level 12: "Kids are waiting outside. Go and take them to park.".

The kids wait by the garden gate. When the parent reaches them they run to the car, and the parent
follows and sees them into their seats; then gets in, drives along the street with them to the park's
car park and gets out; the kids climb out beside their seats and run off to play in the park, and
a word with them at the park gate wins the level."""
from day_world import person
from main_scene_parts.levels.evening import KID_COLOURS, KID_HEIGHTS, Level
from main_scene_parts.levels.kit import ride_in, walk_to
from scene_lib import comp, obj, ref


# What the kids do, by the figure's name: waiting, walking to the car, seated in it, playing.
KID_STATES = {"Waiting": "Wave", "Walking": "Walk", "Seated": "Sit", "Playing": "Cheer", "Park": "Run"}


def kid_figure(lv, name, n, at, active=True, yaw=0.0):
    state = next((s for k, s in KID_STATES.items() if name.startswith(k)), "Idle")
    o = person("%s%d" % (name, n), lv.id("%s%d" % (name.lower(), n)), lv.at(at), height=KID_HEIGHTS[n - 1],
               yaw=yaw, states=[state])
    if not active:
        o["active"] = False
    return o


# Where the kids run about in the park once they are out of the car: a loop past the park gate.
PARK_LOOP = [[121.0, 0.0, -17.0], [124.0, 0.0, -21.0], [119.5, 0.0, -22.5]]


def out_kid(lv, n):
    """Kid `n` out of the car (shown beside their seat, off until then), running round the park loop,
    the second kid starting a point further on."""
    o = kid_figure(lv, "ParkKid", n, [110.0, 0.0, -16.0], active=False)
    order = [(i + n - 1) % len(PARK_LOOP) for i in range(len(PARK_LOOP))]
    o["components"].extend([
        {"type": "NavAgent", "speed": 2.5, "acceleration": 8.0, "angularSpeed": 360.0},
        {"type": "Patrol", "points": [lv.ref("parkspot%d" % (i + 1)) for i in order]},
    ])
    return o


def build():
    lv = Level(12)
    gate = [4.8, 0.0, -19.0]
    return lv.build([
        lv.step("KidsWaiting", gate, [{
            "type": "PassengersPick", "NextParticle": lv.ref("boarding"),
            "IdlePassangers": [lv.ref("waitingkid1"), lv.ref("waitingkid2")],
            "WalkPassangers": [lv.ref("walkingkid1"), lv.ref("walkingkid2")]}], active=True, size=(2.4, 2.0, 2.4)),
        # seeing the kids into their seats lights the driver's door
        lv.step("Boarding", [11.5, 0.0, -16.0], [
            {"type": "PassangerWalk", "SitInPassanger": [lv.ref("seatedkid1"), lv.ref("seatedkid2")]},
            {"type": "DirectionCheckpoint", "NextParticle": lv.ref("carenter"), "GM": ref("gm")}],
            size=(1.6, 2.0, 2.0)),
        lv.step("CarEnter", [11.5, 0.0, -13.5], [{
            "type": "DirectionCheckpoint", "NextParticle": lv.ref("parkcarpark"), "GM": ref("gm"),
            "b_CarEnter": ref("carenterbtn"), "OffItems": [lv.ref("walkingkid1"), lv.ref("walkingkid2")]}],
            size=(1.6, 2.0, 2.0)),
        lv.step("ParkCarPark", "car_park", [{
            "type": "VehiclePlayer", "GM": ref("gm"), "NextParticle": lv.ref("kidsoff"),
            "PlayerDropPos": lv.ref("dropoff"), "OnChild": [lv.ref("parksign")]}], size=(6.0, 3.0, 6.0)),
        lv.marker("DropOff", "car_park", dx=3.5),
        # the kids are off playing by now (GetOutWatcher): the parent sees them off at the gate
        lv.step("KidsOff", "park_entrance", [
            {"type": "PickCheckPoint", "GameManage": ref("gm"),
             "dialogue": [{"DialogueStatment": line} for line in [
                 "Mum: Here we are! Off you go, and stay where I can see you.",
                 "Ben: Yay! Race you to the pitch!",
             ]],
             "DialoguePanel": ref("dialoguepanel"), "DialogueText": ref("dialoguetext"),
             "AnimationPlay": "Talk"}], size=(2.4, 2.0, 2.4)),
        kid_figure(lv, "WaitingKid", 1, [gate[0] - 0.8, 0.0, gate[2] - 0.6]),
        kid_figure(lv, "WaitingKid", 2, [gate[0] + 0.8, 0.0, gate[2] - 0.6]),
        # they run from the gate to the car's side, and ride in the back (the car stands facing south)
        walk_to(kid_figure(lv, "WalkingKid", 1, [gate[0] - 0.8, 0.0, gate[2] - 0.6], active=False),
                lv.ref("cardoor1"), 2.5),
        walk_to(kid_figure(lv, "WalkingKid", 2, [gate[0] + 0.8, 0.0, gate[2] - 0.6], active=False),
                lv.ref("cardoor2"), 2.5),
        lv.marker("CarDoor1", [12.3, 0.0, -15.0]),
        lv.marker("CarDoor2", [12.3, 0.0, -16.2]),
        ride_in(kid_figure(lv, "SeatedKid", 1, [13.6, 0.3, -15.6], active=False), ref("car"), (0.4, -0.3, 0.6)),
        ride_in(kid_figure(lv, "SeatedKid", 2, [14.4, 0.3, -15.6], active=False), ref("car"), (-0.4, -0.3, 0.6)),
        # Once the parent is out at the car park (its volume gone), the kids climb out beside their
        # seats, wherever the car stopped, and walk to the park gate, where they run off to play.
        *[obj("GetOutWatcher%d" % n, components=[{
            "type": "ShowWhenGone", "gone": lv.ref("parkcarpark"), "hide": lv.ref("seatedkid%d" % n),
            "show": lv.ref("parkkid%d" % n), "inPlace": True}]) for n in (1, 2)],
        *[out_kid(lv, n) for n in (1, 2)],
        *[lv.marker("ParkSpot%d" % (i + 1), at) for i, at in enumerate(PARK_LOOP)],
        obj("ParkSign", id=lv.id("parksign"), active=False, pos=lv.at("park_entrance", dz=1.5),
            components=[comp("ParticleSystem", effect="Sparkle")]),
    ])
