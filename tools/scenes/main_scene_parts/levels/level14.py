"""Level 14: "Enjoy and Play Football with kids.".

The parent meets the kids at the pitch and plays with them: four kicks on the action button, the ball
to one kid and back, then to the other and back; the second return from the second kid wins."""
from main_scene_parts.levels.evening import Level
from scene_lib import comp, obj, ref


def build():
    lv = Level(14)
    spot = [140.0, 0.0, -8.0]
    x, _, z = spot
    kid_states = ["Idle", "Kick"]
    football = lv.step("Football", spot, [{
        "type": "Foo2BallScrip2", "GM": ref("gm"), "ActionButton": ref("actionbutton"),
        "PlayerKickPosition": lv.ref("kickposition"), "KickAnim": "Kick", "Ball": lv.ref("ball"),
        "KidsPlayer": [lv.ref("kid1"), lv.ref("kid2")], "Camera": [ref("movecam"), lv.ref("footballcamera")]}],
        size=(2.0, 2.0, 2.0), children=[
            obj("SpotParticle%d" % i, pos=[dx, 0.1, dz], components=[comp("ParticleSystem", effect="Sparkle")])
            for i, (dx, dz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])])
    return lv.build([
        lv.step("ToPitch", "park", [{"type": "DirectionCheckpoint", "NextParticle": lv.ref("kickoff"),
                                     "GM": ref("gm")}], active=True, size=(3.0, 2.0, 3.0)),
        lv.talk("KickOff", [x, 0.0, z - 3.0], [
            "Lily: Mum, will you play football with us?",
            "Mum: Of course! Stand over there and I'll pass to you.",
        ], then="football"),
        football,
        lv.marker("KickPosition", [x, 0.02, z + 2.0]),
        # the kids stand with their origin at the ball's height, so it rolls level towards them
        lv.kid(1, [x - 4.0, 0.25, z + 8.0], yaw=180.0, states=kid_states),
        lv.kid(2, [x + 4.0, 0.25, z + 8.0], yaw=180.0, states=kid_states),
        # rolls at 2 m/s, a trigger without gravity: it goes where its mover takes it
        obj("Ball", id=lv.id("ball"), pos=lv.at([x, 0.25, z + 3.2]), components=[
            comp("RigidBody", mass=0.45, isKinematic=True, useGravity=False),
            {"type": "SphereCollider", "radius": 0.2, "isTrigger": True},
            comp("TranslaeObject", enabled=False, forward=True, speed=2.0),
        ], children=[obj("BallMesh", components=[
            comp("RotateCar", enabled=False, speed=0.25)], children=[
            obj("BallModel", pos=[0.0, -0.11, 0.0], components=[{"type": "Model", "file": "Football"}])])]),
        obj("FootballCamera", id=lv.id("footballcamera"), active=False, pos=lv.at([x, 5.0, z - 6.0]),
            rot=[25.0, 0.0, 0.0], components=[{"type": "Camera", "depth": 1}]),
    ])
