#!/usr/bin/env python3
"""Keeps the committed scenes and their generators together.

  scene_generators.py sync GENERATOR   runs one generator into a temporary folder (FD_SCENE_OUT) and
                                       fails when a scene it writes differs from content/scenes
  scene_generators.py covered          runs every generator and fails when a committed scene is
                                       written by none of them

Generators are the top-level tools/scenes/*.py files except scene_lib.py. FD_FAMILYDAY names the
program whose type table the generators are checked against."""
import difflib
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "content", "scenes")


def generators():
    return sorted(p for p in glob.glob(os.path.join(ROOT, "tools", "scenes", "*.py"))
                  if os.path.basename(p) != "scene_lib.py")


def run(generator, out_dir):
    """Runs one generator from a folder of its own; returns the names of the files it wrote, or None
    after saying why it failed."""
    before = set(os.listdir(out_dir))
    with tempfile.TemporaryDirectory() as cwd:
        env = dict(os.environ, FD_SCENE_OUT=out_dir)
        if env.get("FD_FAMILYDAY"):  # the generator runs in a folder of its own
            env["FD_FAMILYDAY"] = os.path.abspath(env["FD_FAMILYDAY"])
        done = subprocess.run([sys.executable, generator], cwd=cwd, env=env, capture_output=True, text=True)
    name = os.path.relpath(generator, ROOT)
    if done.returncode != 0:
        print("%s failed (exit %d):\n%s%s" % (name, done.returncode, done.stdout, done.stderr))
        return None
    written = sorted(set(os.listdir(out_dir)) - before)
    if not written:
        print("%s wrote no scene file (every top-level file in tools/scenes but scene_lib.py is a generator; "
              "code the generators share goes in scene_lib.py or a subfolder)" % name)
        return None
    return written


def sync(generator):
    with tempfile.TemporaryDirectory() as out:
        written = run(generator, out)
        if written is None:
            return 1
        failures = 0
        for f in written:
            scene = f[:-len(".scene.json")] if f.endswith(".scene.json") else f
            committed = os.path.join(SCENES, f)
            fresh = open(os.path.join(out, f)).read()
            if not os.path.exists(committed):
                print("scene %s: %s writes it but content/scenes/%s is not committed" %
                      (scene, os.path.relpath(generator, ROOT), f))
                failures += 1
                continue
            old = open(committed).read()
            if old != fresh:
                diff = list(difflib.unified_diff(old.splitlines(), fresh.splitlines(), "content/scenes/" + f,
                                                 "generated", lineterm="", n=1))
                print("scene %s: content/scenes/%s differs from what %s writes (run it and commit the result):" %
                      (scene, f, os.path.relpath(generator, ROOT)))
                print("\n".join(diff[:40]) + ("\n..." if len(diff) > 40 else ""))
                failures += 1
            else:
                print("scene %s: matches content/scenes/%s" % (scene, f))
        return 1 if failures else 0


def covered():
    with tempfile.TemporaryDirectory() as out:
        written = set()
        for g in generators():
            files = run(g, out)
            if files is None:
                return 1
            written.update(files)
        missing = sorted(f for f in os.listdir(SCENES) if f.endswith(".scene.json") and f not in written)
        for f in missing:
            print("content/scenes/%s is written by no generator in tools/scenes" % f)
        return 1 if missing else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "sync":
        return sync(os.path.abspath(argv[2]))
    if len(argv) == 2 and argv[1] == "covered":
        return covered()
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
