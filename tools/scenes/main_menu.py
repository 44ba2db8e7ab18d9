#!/usr/bin/env python3
"""Writes content/scenes/MainMenu.scene.json: the first scene of a run.

It holds the ad manager ("AdManager": AdvertisementManager and the second network's adapter), which
survives every later scene load; a copy met again when this scene is reloaded removes itself. The menu
itself (splash, menu buttons) comes with the front end; until then a canvas with the title keeps the
scene readable. Run this after changing it; the JSON is committed.
"""
import sys

from scene_lib import ad_manager, canvas, obj, rect, text, write_scene


def main():
    title = obj("Canvas", id="canvas", components=[canvas()], children=[
        obj("Title", id="title", components=[rect((0.5, 0.8), (900, 120)), text("Family Day", font_size=64)]),
    ])
    write_scene("MainMenu", [ad_manager(), title], "main_menu.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
