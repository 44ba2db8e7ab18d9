#!/usr/bin/env python3
"""Writes content/scenes/LevelSelector.scene.json (the indoor grid) and LevelSlector.scene.json, the same
grid under the name the grids' reset loads: twenty level buttons, child i passing i, with their icons, the
lock sprite, reset and back. Run this after changing it.
"""
import sys

from scene_lib import music, ad_manager, backdrop, bind, btn, canvas, image, obj, rect, ref, text, write_scene, text_label

LEVELS = 20

# Each level's name on its tile: its task line, said short.
NAMES = ["Wake the kids", "Breakfast", "School bus", "Laundry", "Wash, water", "To the shops", "Shopping",
         "Drive home", "Bags in", "Lunch", "Homework", "Door bell", "To the park", "In the park", "Football",
         "The race", "Back home", "House party", "Clean up", "Kids' day"]
assert len(NAMES) == LEVELS


def tile(i, select_call):
    """Level i's tile: its number large, its name under it, and a "Done" mark and a "Lock" that the
    grid's notes switch on for a completed or a locked level; a tap goes to the grid, then to the notes."""
    b = btn("Level%02d" % i, [bind("grid", select_call, i), bind("grid", "LevelGridNotes.Tapped", i)],
            (0.14 + 0.18 * (i % 5), 0.72 - 0.16 * (i // 5)), size=(150, 100), label=str(i + 1),
            sprite="LevelLock")
    b["children"][0]["components"][0] = rect((0.5, 0.62), (150, 60))
    b["children"] += [
        obj("Name", components=[rect((0.5, 0.22), (150, 30)), text_label(NAMES[i], "caption")]),
        obj("Done", active=False, components=[rect((0.88, 0.8), (30, 30)), image("IconStar")]),
        obj("Lock", active=False, components=[rect((0.88, 0.8), (30, 30)), image("IconLock")]),
    ]
    return b


def grid_scene(grid_type, select_call, reset_call, back_scene, title, icon_prefix, saved_key="SavedLevel"):
    icons = ["%s%02d" % (icon_prefix, i) for i in range(LEVELS)]
    controller = obj("GridController", id="grid", components=[
        {"type": grid_type, "levelIcons": icons, "lockImage": "LevelLock", "levelCanvas": ref("levels")},
        {"type": "LevelGridNotes", "levelCanvas": ref("levels"), "savedKey": saved_key, "notice": ref("gridnotice")},
    ])
    buttons = [tile(i, select_call) for i in range(LEVELS)]
    screen = canvas("GridCanvas", [
        backdrop("GridBackground"),
        text("Title", title, (0.5, 0.87)),  # under the banner's strip at the top
        obj("LevelCanvas", id="levels", children=buttons),
        text("Notice", "", (0.5, 0.06), size=(560, 50), role="body", id="gridnotice"),
        btn("ResetButton", [bind("grid", reset_call)], (0.15, 0.06), label="Reset"),
        btn("BackButton", [bind("back", "SceneLink.Load")], (0.85, 0.06), id="back", label="Back",
            extra=[{"type": "SceneLink", "sceneName": back_scene}]),
    ], show="fade")
    return [ad_manager(), music("Menu"), controller, screen]


def main():
    for name in ("LevelSelector", "LevelSlector"):
        write_scene(name, grid_scene("CLManager", "CLManager.LevelSelect", "CLManager.Reset", "MainMenu",
                                     "Indoor levels", "LevelIcon"), "level_selector.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
