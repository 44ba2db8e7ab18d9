#!/usr/bin/env python3
"""Writes content/scenes/Loading.scene.json: the screen between a level grid and play, whose loader brings
in "MainScene" behind a progress bar. Run this after changing it.
"""
import sys

from scene_lib import music, ad_manager, bar, canvas, image, obj, rect, ref, text, write_scene, full_screen


def main():
    loader = canvas("Loader", [
        obj("LoadingContent", id="content", components=[full_screen(), image("LoadingScreen")],
            children=[text("LoadingText", "Loading...", (0.5, 0.35)), bar("LoadingBar", "bar")]),
    ], id="loader", show="fade", extra=[
        {"type": "LoadingScript", "loadingObj": ref("content"), "loadingFiller": ref("bar"),
         "sceneToLoad": "MainScene"}])
    write_scene("Loading", [ad_manager(), music("Menu"), loader], "loading.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
