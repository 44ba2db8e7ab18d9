#!/usr/bin/env python3
"""A generator with a misspelt field ("InfoBx" for "InfoBox"): the scene library must refuse it."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "scenes"))
from scene_lib import obj, panel, ref, write_scene  # noqa: E402

write_scene("Misspelt", [
    obj("GameController", id="gm", components=[{"type": "GameManager", "InfoBx": ref("infobox")}]),
    obj("Canvas", components=[{"type": "Canvas"}], children=[panel("InfoBox", "infobox", "TaskPanel", [])]),
], "misspelt_field.py")
