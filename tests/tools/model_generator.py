#!/usr/bin/env python3
"""Keeps the committed models, their generator and the names the game plays together.

  model_generator.py sync      runs tools/models/generate.py into a temporary folder (FD_MODEL_OUT)
                               and fails when a file it writes differs, byte for byte, from
                               content/models, or when content/models holds a file it does not write
  model_generator.py played    fails when a committed model lacks an animation that the list of
                               played names (tools/models/modellib/played.py) plays on it, when a
                               scene's animator names a state or clip that the list does not know,
                               when an object showing a model plays a name its model lacks, or when
                               a person's skin is not the shared 17-joint skeleton"""
import glob
import json
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MODELS = os.path.join(ROOT, "content", "models")
SCENES = os.path.join(ROOT, "content", "scenes")
GENERATOR = os.path.join(ROOT, "tools", "models", "generate.py")
sys.path.insert(0, os.path.join(ROOT, "tools", "models"))

# Fields whose value is the name of a state or clip that a component plays on an animator. BrushAnim
# and SitStool only select a step (the state it plays is fixed), so their values are not played.
PLAYED_FIELDS = {"DirectionCheckpoint": ["PlayAnimation"], "PickCheckPoint": ["AnimationPlay"],
                 "Foo2BallScrip2": ["KickAnim"], "PlayerAnimationC": ["idle", "walk", "run", "jump", "die"]}


def sync():
    with tempfile.TemporaryDirectory() as out:
        done = subprocess.run([sys.executable, GENERATOR], env=dict(os.environ, FD_MODEL_OUT=out),
                              capture_output=True, text=True)
        if done.returncode != 0:
            print("tools/models/generate.py failed (exit %d):\n%s%s" % (done.returncode, done.stdout, done.stderr))
            return 1
        written = sorted(os.listdir(out))
        failures = 0
        for f in written:
            committed = os.path.join(MODELS, f)
            fresh = open(os.path.join(out, f), "rb").read()
            if not os.path.exists(committed):
                print("content/models/%s: the generator writes it but it is not committed" % f)
                failures += 1
            elif open(committed, "rb").read() != fresh:
                old = open(committed, "rb").read()
                at = next((i for i, (a, b) in enumerate(zip(old, fresh)) if a != b), min(len(old), len(fresh)))
                print("content/models/%s differs from what tools/models/generate.py writes (%d bytes committed, %d "
                      "written, first difference at byte %d): run it and commit the result" %
                      (f, len(old), len(fresh), at))
                failures += 1
        for f in sorted(set(os.listdir(MODELS)) - set(written)):
            print("content/models/%s is written by no generator (tools/models/generate.py)" % f)
            failures += 1
        print("%d models match content/models" % (len(written) - failures) if not failures else
              "%d of %d models out of date" % (failures, len(written)))
        return 1 if failures else 0


def read_glb_json(path):
    data = open(path, "rb").read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2 or length != len(data):
        raise ValueError("%s is not a binary glTF 2.0 file" % path)
    size, kind = struct.unpack_from("<I4s", data, 12)
    if kind != b"JSON":
        raise ValueError("%s: the first chunk is not JSON" % path)
    return json.loads(data[20:20 + size])


def scene_objects():
    """(scene file name, object) for every object of every committed scene, children included."""
    def walk(o, scene):
        yield scene, o
        for child in o.get("children", []):
            yield from walk(child, scene)

    for path in sorted(glob.glob(os.path.join(SCENES, "*.scene.json"))):
        for o in json.load(open(path)).get("objects", []):
            yield from walk(o, os.path.basename(path))


def scene_names():
    """(name, scene file, object name) of every state and clip that a committed scene plays."""
    found = []
    for scene, o in scene_objects():
        for c in o.get("components", []):
            kind = c.get("type")
            names = []
            if kind == "StateAnimator":
                names = list(c.get("states", [])) + ([c["defaultState"]] if c.get("defaultState") else [])
            elif kind == "ClipAnimation":
                names = list(c.get("clips", [])) + ([c["clip"]] if c.get("clip") else [])
            for field in PLAYED_FIELDS.get(kind, []):
                if c.get(field):
                    names.append(c[field])
            found.extend((n, scene, o.get("name", "?")) for n in names)
    return found


def scene_models():
    """(scene, object, model files, names its animators play) for every object that shows a model:
    the states, transitions and layers of its StateAnimator and the clips of its ClipAnimation, on
    its Model's file and on every file a ChosenCharacter may give it."""
    found = []
    for scene, o in scene_objects():
        comps = {c.get("type"): c for c in o.get("components", [])}
        if "Model" not in comps or not comps["Model"].get("file"):
            continue
        files = [comps["Model"]["file"]] + list(comps.get("ChosenCharacter", {}).get("models", []))
        names = set()
        animator = comps.get("StateAnimator", {})
        names.update(animator.get("states", []))
        names.update(n for n in [animator.get("defaultState")] if n)
        names.update(t["to"] for t in animator.get("transitions", []) if t.get("to"))
        names.update(layer["state"] for layer in animator.get("layers", []) if layer.get("state"))
        clips = comps.get("ClipAnimation", {})
        names.update(clips.get("clips", []))
        names.update(n for n in [clips.get("clip")] if n)
        found.append((scene, o.get("name", "?"), files, sorted(names)))
    return found


def played():
    from modellib import played as played_list
    from modellib.skeleton import JOINTS
    failures = []
    animations = {}
    for path in sorted(glob.glob(os.path.join(MODELS, "*.glb"))):
        doc = read_glb_json(path)
        stem = os.path.basename(path)[:-4]
        animations[stem] = {a.get("name") for a in doc.get("animations", [])}
        for skin in doc.get("skins", []):
            joints = [doc["nodes"][j].get("name") for j in skin["joints"]]
            if joints != JOINTS:
                failures.append("%s: its skin's joints are %s, not the shared skeleton %s" % (stem, joints, JOINTS))
    checked = 0
    for name, models, source in played_list.PLAYED:
        for model in models:
            checked += 1
            if model not in animations:
                failures.append("%r is played on %s (%s), but content/models/%s.glb does not exist" %
                                (name, model, source, model))
            elif name not in animations[model]:
                failures.append("%r is played on %s (%s), but content/models/%s.glb has no animation of that name" %
                                (name, model, source, model))
    known = {name for name, _, _ in played_list.PLAYED}
    in_scenes = scene_names()
    for name, scene, obj in in_scenes:
        if name not in known:
            failures.append("%s: %s plays %r, which the list of played names (tools/models/modellib/played.py) "
                            "does not have" % (scene, obj, name))
    shown = scene_models()
    for scene, obj, files, names in shown:
        for f in files:
            if f not in animations:
                failures.append("%s: %s shows the model %r, which content/models does not have" % (scene, obj, f))
                continue
            for name in names:
                if name not in animations[f]:
                    failures.append("%s: %s plays %r on the model %s, which has no animation of that name" %
                                    (scene, obj, name, f))
    for f in failures:
        print(f)
    print("%d played names on their models, %d names in the scenes and %d objects showing models checked, "
          "%d failures" % (checked, len(in_scenes), len(shown), len(failures)))
    return 1 if failures else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "sync":
        return sync()
    if len(argv) == 2 and argv[1] == "played":
        return played()
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
