#!/usr/bin/env python3
"""Writes the game's models, as binary glTF (.glb), into content/models (or the folder FD_MODEL_OUT
names): the people on their shared skeleton with their clips, and the furniture, props and vehicles
of every level. The same generator writes the same bytes; commit what it writes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from modellib import cast, played, props  # noqa: E402
from modellib.people import person_doc  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def documents():
    """(file stem, Document) of every model, in a fixed order."""
    played.check(cast)
    for name, (kind, look) in cast.PEOPLE.items():
        yield name, person_doc(name, look, cast.CLIPS[kind])
    for name, build in props.MODELS.items():
        yield name, build()


def main():
    out = os.environ.get("FD_MODEL_OUT") or os.path.join(ROOT, "content", "models")
    os.makedirs(out, exist_ok=True)
    total = 0
    for name, doc in documents():
        data = doc.glb()
        with open(os.path.join(out, name + ".glb"), "wb") as f:
            f.write(data)
        total += len(data)
    print("wrote %d bytes of models to %s" % (total, out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
