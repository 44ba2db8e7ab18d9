"""Level 15: "Cheer up kids for healthy activity.".

The parent calls the kids and their friends to the race track, cheers them on at the start, and the
five runners race down their lanes to the finish line; when they are through, the level is won."""
from main_scene_parts.levels.evening import Level
from main_scene_parts.levels.kit import walk_to
from scene_lib import comp, obj, ref


def runner(lv, name, n, at, active):
    from day_world import person
    o = person(name + str(n), lv.id(name.lower() + str(n)), lv.at(at), file="Kid%d" % (n % 2 + 1), yaw=90.0,
               states=["Run" if name.startswith("Run") else "Cheer"])
    if not active:
        o["active"] = False
    return o


def build():
    lv = Level(15)
    sx, _, sz = 122.0, 0.0, 18.0
    lanes = [sz - 3.0 + 1.5 * i for i in range(5)]
    return lv.build([
        lv.step("ToTrack", "park", [{"type": "DirectionCheckpoint", "NextParticle": lv.ref("cheer"),
                                     "GM": ref("gm")}], active=True, size=(3.0, 2.0, 3.0)),
        lv.talk("Cheer", [sx + 4.0, 0.0, sz - 6.0], [
            "Mum: Who wants to race to the finish line?",
            "Kids: Me! Me! We all do!",
            "Mum: Everybody to the start line then. Ready, steady ...",
        ], then="racestart"),
        lv.step("RaceStart", [sx - 3.0, 0.0, sz - 4.0], [{
            "type": "RaceKids", "GM": ref("gm"), "PlayerKickPosition": lv.ref("cheerspot"),
            "NextParticle": lv.ref("finish"),
            "Onobject": [lv.ref("runningkid%d" % i) for i in range(5)],
            "OffObject": [lv.ref("waitingkid%d" % i) for i in range(5)]}], size=(2.0, 2.0, 2.0), children=[
            obj("RaceParticle%d" % i, pos=[dx, 0.1, dz], components=[comp("ParticleSystem", effect="Sparkle")])
            for i, (dx, dz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]),
        lv.marker("CheerSpot", [sx - 3.0, 0.0, sz - 4.0], yaw=90.0),
        *[runner(lv, "WaitingKid", i, [sx, 0.0, lanes[i]], True) for i in range(5)],
        # the race: each runner sets off down its lane at its own pace and stops past the finish line
        *[walk_to(runner(lv, "RunningKid", i, [sx, 0.0, lanes[i]], False), lv.ref("lane%dend" % i), 5.0 + 0.15 * i)
          for i in range(5)],
        *[lv.marker("Lane%dEnd" % i, [sx + 48.0, 0.0, lanes[i]]) for i in range(5)],
        obj("Finish", id=lv.id("finish"), active=False, pos=lv.at("race_finish", dy=0.1),
            components=[{"type": "ParticleSystem"}]),
    ])
