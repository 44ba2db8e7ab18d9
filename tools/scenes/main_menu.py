#!/usr/bin/env python3
"""Writes content/scenes/MainMenu.scene.json: the first scene of a run.

It holds the ad manager ("AdManager"), which survives every later scene load (a copy met again when this
scene is reloaded removes itself); the boot splash, whose bar fills for 7 s before MenuManager shows the
menu canvas; the menu (Play, Exit, Reset, Rate, More, Share) under a canvas group that the exit panel
switches off; the exit panel outside that group; and the loading overlay whose loader goes to
"ModeSelection". MainMenu sits on an object active from the start, so time runs again and Play's
3-second hold counts from the scene's creation. Run this after changing it; the JSON is committed.
"""
import sys

from scene_lib import music, ad_manager, backdrop, bar, bind, btn, canvas, image, obj, rect, ref, text, write_scene


def main():
    controller = obj("MenuController", id="menu", components=[
        {"type": "MainMenu", "MainCanvas": ref("maincanvas"), "ExitCanvas": ref("exitcanvas"),
         "playButton": ref("playbutton"), "LoadingAfterMenu": ref("loadingaftermenu"), "ButonClick": "Click"},
        {"type": "AudioSource"},
    ])
    splash = obj("Splash", id="splash", components=[
        {"type": "LoadingBeforeMenu", "loadingBar": ref("splashbar")},
        {"type": "MenuManager", "enabled": False, "MainCanvas": ref("maincanvas")},
    ])
    splash_canvas = canvas("SplashCanvas", [
        backdrop("SplashScreen"),
        text("SplashTitle", "Family Day", (0.5, 0.6), font=72),
        bar("SplashBar", "splashbar", fill=1.0),  # drawn full; the splash empties it when it starts
    ])
    menu = canvas("MainCanvas", [
        backdrop("MenuBackground"),
        text("Title", "Family Day", (0.5, 0.85), font=64),
        btn("PlayButton", [bind("menu", "MainMenu.PlayLevel")], (0.5, 0.55), id="playbutton", size=(300, 90),
            label="Play"),
        btn("RateButton", [bind("menu", "MainMenu.RateUS")], (0.3, 0.3), label="Rate"),
        btn("MoreButton", [bind("menu", "MainMenu.More")], (0.5, 0.3), label="More Games"),
        btn("ShareButton", [bind("sharebutton", "ShareScript.shareText"), bind("menu", "MainMenu.ButtonClickSound")],
            (0.7, 0.3), id="sharebutton", label="Share", extra=[{"type": "ShareScript"}]),
        btn("ResetButton", [bind("menu", "MainMenu.Reset")], (0.3, 0.12), label="Reset"),
        btn("ExitButton", [bind("menu", "MainMenu.ShowExitCanvas")], (0.7, 0.12), label="Exit"),
    ], id="maincanvas", sort=1, active=False, extra=[{"type": "CanvasGroup"}])
    exit_panel = canvas("ExitCanvas", [
        obj("ExitPanel", components=[rect((0.5, 0.5), (700, 400)), image("ExitPanel")]),
        text("Question", "Do you want to exit?", (0.5, 0.6)),
        btn("YesButton", [bind("menu", "MainMenu.YesExit")], (0.4, 0.4), label="Yes"),
        btn("NoButton", [bind("menu", "MainMenu.NOExit")], (0.6, 0.4), label="No"),
    ], id="exitcanvas", sort=2, active=False)
    overlay = canvas("LoadingAfterMenu", [
        obj("LoadingContent", id="loadingcontent", components=[rect((0.5, 0.5), (1280, 720)), image("LoadingScreen")],
            children=[text("LoadingText", "Loading...", (0.5, 0.35)), bar("LoadingBar", "loadingbar")]),
    ], id="loadingaftermenu", sort=3, active=False, extra=[
        {"type": "LoadingScript", "loadingObj": ref("loadingcontent"), "loadingFiller": ref("loadingbar"),
         "sceneToLoad": "ModeSelection"}])
    write_scene("MainMenu", [ad_manager(), music("Menu"), controller, splash, splash_canvas, menu, exit_panel, overlay],
                "main_menu.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
