#!/usr/bin/env python3
"""Writes content/scenes/LevelSelector.scene.json (the indoor grid) and LevelSlector.scene.json, the same
grid under the name the grids' reset loads: twenty level buttons, child i passing i, with their icons, the
lock sprite, reset and back. Run this after changing it.
"""
import sys

from scene_lib import music, ad_manager, backdrop, bind, btn, canvas, obj, ref, text, write_scene

LEVELS = 20


def grid_scene(grid_type, select_call, reset_call, back_scene, title, icon_prefix):
    icons = ["%s%02d" % (icon_prefix, i) for i in range(LEVELS)]
    controller = obj("GridController", id="grid", components=[
        {"type": grid_type, "levelIcons": icons, "lockImage": "LevelLock", "levelCanvas": ref("levels")},
    ])
    buttons = [btn("Level%02d" % i, [bind("grid", select_call, i)],
                   (0.14 + 0.18 * (i % 5), 0.72 - 0.16 * (i // 5)), size=(120, 100), label=str(i + 1),
                   sprite="LevelLock")
               for i in range(LEVELS)]
    screen = canvas("GridCanvas", [
        backdrop("GridBackground"),
        text("Title", title, (0.5, 0.92)),
        obj("LevelCanvas", id="levels", children=buttons),
        btn("ResetButton", [bind("grid", reset_call)], (0.15, 0.06), label="Reset"),
        btn("BackButton", [bind("back", "SceneLink.Load")], (0.85, 0.06), id="back", label="Back",
            extra=[{"type": "SceneLink", "sceneName": back_scene}]),
    ])
    return [ad_manager(), music("Menu"), controller, screen]


def main():
    for name in ("LevelSelector", "LevelSlector"):
        write_scene(name, grid_scene("CLManager", "CLManager.LevelSelect", "CLManager.Reset", "MainMenu",
                                     "Indoor levels", "LevelIcon"), "level_selector.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
