"""Level 13: "Go to kids and see what they are upto.".

The kids ran ahead into the park. The parent crosses the park past people out for a walk, finds the
kids by the bench and then watches them at the pitch. Their ball lies on the lawn: should it ever roll
out onto the road, the level is lost."""
from day_world import WHITE
from main_scene_parts.levels.evening import Level
from scene_lib import comp, obj, ref

WALKER = (0.7, 0.3, 0.8, 1)


def walker(lv, n, start, points):
    from day_world import person
    o = person("Walker%d" % n, lv.id("walker%d" % n), lv.at(start), file="Walker%d" % (n % 3 + 1), states=["Walk"])
    o["components"] = o["components"] + [
        comp("NavAgent", speed=1.4, acceleration=8.0, angularSpeed=360.0),
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "center": [0, 0.85, 0]},
        comp("Patrol", points=[lv.ref(p) for p in points], StandWomen=lv.ref("resting%d" % n)),
    ]
    return o


def build():
    lv = Level(13)
    park = [135.0, 0.0, -17.0]
    waypoints = {"wp1": [125.0, 0.0, 24.0], "wp2": [165.0, 0.0, 24.0], "wp3": [165.0, 0.0, 12.0],
                 "wp4": [125.0, 0.0, 12.0]}
    return lv.build([
        lv.step("ParkPath", park, [{"type": "DirectionCheckpoint", "NextParticle": lv.ref("kids"), "GM": ref("gm")}],
                active=True, size=(3.0, 2.0, 3.0)),
        lv.talk("Kids", "park_bench", [
            "Mum: There you are! What are you two up to?",
            "Lily: We found a ladybird on the bench!",
            "Ben: And now we want to play ball on the pitch. Come and watch!",
        ], then="watch", dz=1.4),
        lv.talk("Watch", "pitch_centre", [
            "Ben: Look, I can bounce it on my knee!",
            "Mum: Well done! Keep the ball away from the road, please.",
            "Kids: We will!",
        ], dz=-3.0),
        lv.kid(1, "park_bench", yaw=180.0, dx=-0.8, dz=0.2),
        lv.kid(2, "park_bench", yaw=180.0, dx=0.8, dz=0.2),
        # people walking their round of the race track
        *[lv.marker(name.upper(), p) for name, p in waypoints.items()],
        walker(lv, 1, waypoints["wp1"], ["wp1", "wp2", "wp3", "wp4"]),
        walker(lv, 2, waypoints["wp3"], ["wp3", "wp4", "wp1", "wp2"]),
        *[dict(person_resting(lv, n), active=False) for n in (1, 2)],
        # the kids' ball, and the road's edge it must never roll over
        obj("Ball", id=lv.id("ball"), pos=lv.at("pitch_centre", dx=6.0, dy=0.25, dz=3.0), components=[
            comp("RigidBody", mass=0.45), {"type": "SphereCollider", "radius": 0.25},
            comp("EnemyFirst", GameManger12=ref("gm"))], children=[
            obj("BallModel", pos=[0.0, -0.11, 0.0], components=[{"type": "Model", "file": "Football"}])]),
        obj("RoadEdge", id=lv.id("roadedge"), tag="CheckPoint", pos=lv.at([145.0, 0.0, -21.0]), components=[
            {"type": "BoxCollider", "size": [60.0, 1.0, 1.0], "center": [0.0, 0.5, 0.0], "isTrigger": True}]),
    ])


def person_resting(lv, n):
    from day_world import person
    return person("Resting%d" % n, lv.id("resting%d" % n), lv.at([160.0 + 2 * n, 0.0, -14.0]),
                  file="Walker%d" % (n % 3 + 1), states=["Idle"])
