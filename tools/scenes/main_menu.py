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

from scene_lib import music, ad_manager, backdrop, bar, bind, btn, canvas, image, obj, rect, ref, text, write_scene, full_screen


def settings_canvas():
    """The settings screen over the menu: a row an option, its value between a down and an up button
    (or one button that switches it), a progress reset that asks first, and Back."""
    rows = [("Music", "Music volume", "MusicDown", "MusicUp"),
            ("Sound", "Sound volume", "SoundDown", "SoundUp"),
            ("Look", "Look sensitivity", "LookDown", "LookUp"),
            ("Scale", "Resolution", "ScaleDown", "ScaleUp"),
            ("Shadows", "Shadows", None, "ShadowsToggle"),
            ("Fullscreen", "Fullscreen", None, "FullscreenToggle")]
    # The title sits under the banner's strip.
    children = [backdrop("MenuBackground"), text("Title", "Settings", (0.5, 0.85), role="title")]
    fields = {}
    for i, (key, label, down, up) in enumerate(rows):
        y = 0.76 - i * 0.095
        vid = "settings_" + key.lower()
        fields[key + "Text"] = ref(vid)
        children.append(text(key + "Label", label, (0.33, y), size=(420, 60), role="body"))
        children.append(text(key + "Value", "", (0.62, y), size=(200, 60), role="body", id=vid))
        if down:
            children.append(btn(key + "Down", [bind("settingscanvas", "SettingsMenu." + down)], (0.52, y), size=(70, 56),
                                label="-"))
            children.append(btn(key + "Up", [bind("settingscanvas", "SettingsMenu." + up)], (0.72, y), size=(70, 56),
                                label="+"))
        else:
            children.append(btn(key + "Switch", [bind("settingscanvas", "SettingsMenu." + up)], (0.76, y), size=(130, 56),
                                label="Switch"))
    children += [
        btn("ResetProgressButton", [bind("settingscanvas", "SettingsMenu.ResetProgress")], (0.35, 0.12),
            size=(300, 64), label="Reset progress"),
        btn("BackButton", [bind("settingscanvas", "PanelSwitch.Hide")], (0.65, 0.12), label="Back"),
        canvas("SettingsResetConfirm", [
            obj("ResetPanel", components=[rect((0.5, 0.5), (700, 400)), image("ExitPanel")]),
            text("Question", "Delete all progress?", (0.5, 0.62)),
            text("Warning", "Your settings are kept.", (0.5, 0.52), role="body"),
            btn("YesButton", [bind("settingscanvas", "SettingsMenu.ResetYes")], (0.4, 0.38), label="Yes"),
            btn("NoButton", [bind("settingscanvas", "SettingsMenu.ResetNo")], (0.6, 0.38), label="No"),
        ], id="settingsresetconfirm", sort=5, active=False, show="popup"),
    ]
    fields["ResetConfirm"] = ref("settingsresetconfirm")
    return canvas("SettingsCanvas", children, id="settingscanvas", sort=4, active=False, show="fade", extra=[
        dict({"type": "SettingsMenu"}, **fields), {"type": "PanelSwitch", "target": ref("settingscanvas")}])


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
        text("SplashTitle", "Family Day", (0.5, 0.6), role="display"),
        bar("SplashBar", "splashbar", fill=1.0),  # drawn full; the splash empties it when it starts
    ], show="fade")
    menu = canvas("MainCanvas", [
        backdrop("MenuBackground"),
        text("Title", "Family Day", (0.5, 0.78), role="display"),  # under the banner's strip at the top
        btn("PlayButton", [bind("menu", "MainMenu.PlayLevel")], (0.5, 0.55), id="playbutton", size=(300, 90),
            label="Play"),
        btn("RateButton", [bind("menu", "MainMenu.RateUS")], (0.3, 0.3), label="Rate"),
        btn("MoreButton", [bind("menu", "MainMenu.More")], (0.5, 0.3), label="More Games"),
        btn("ShareButton", [bind("sharebutton", "ShareScript.shareText"), bind("menu", "MainMenu.ButtonClickSound")],
            (0.7, 0.3), id="sharebutton", label="Share", icon="IconShare", extra=[{"type": "ShareScript"}]),
        # Reset wipes every saved key, so it asks first; Settings and the shop sit beside it.
        btn("ResetButton", [bind("resetbutton", "PanelSwitch.Show")], (0.3, 0.12), label="Reset",
            extra=[{"type": "PanelSwitch", "target": ref("resetconfirmcanvas")}], id="resetbutton"),
        btn("SettingsButton", [bind("settingsbutton", "PanelSwitch.Show")], (0.5, 0.12), label="Settings",
            icon="IconSettings", id="settingsbutton", extra=[{"type": "PanelSwitch", "target": ref("settingscanvas")}]),
        btn("ShopButton", [bind("shopbutton", "SceneLink.Load")], (0.9, 0.9), size=(160, 64), label="Shop",
            icon="IconShop", id="shopbutton", extra=[{"type": "SceneLink", "sceneName": "Inappurchase"}]),
        btn("ExitButton", [bind("menu", "MainMenu.ShowExitCanvas")], (0.7, 0.12), label="Exit"),
    ], id="maincanvas", sort=1, active=False, show="fade", extra=[{"type": "CanvasGroup"}])
    exit_panel = canvas("ExitCanvas", [
        obj("ExitPanel", components=[rect((0.5, 0.5), (700, 400)), image("ExitPanel")]),
        text("Question", "Do you want to exit?", (0.5, 0.6)),
        btn("YesButton", [bind("menu", "MainMenu.YesExit")], (0.4, 0.4), label="Yes"),
        btn("NoButton", [bind("menu", "MainMenu.NOExit")], (0.6, 0.4), label="No"),
    ], id="exitcanvas", sort=2, active=False, show="popup")
    reset_confirm = canvas("ResetConfirmCanvas", [
        obj("ResetPanel", components=[rect((0.5, 0.5), (700, 400)), image("ExitPanel")]),
        text("Question", "Delete all progress?", (0.5, 0.62)),
        text("Warning", "Every level, score and unlock goes.", (0.5, 0.52), role="body"),
        btn("YesButton", [bind("menu", "MainMenu.Reset"), bind("resetconfirmcanvas", "PanelSwitch.Hide")],
            (0.4, 0.38), label="Yes"),
        btn("NoButton", [bind("resetconfirmcanvas", "PanelSwitch.Hide")], (0.6, 0.38), label="No"),
    ], id="resetconfirmcanvas", sort=2, active=False, show="popup",
        extra=[{"type": "PanelSwitch", "target": ref("resetconfirmcanvas")}])
    settings = settings_canvas()
    overlay = canvas("LoadingAfterMenu", [
        obj("LoadingContent", id="loadingcontent", components=[full_screen(), image("LoadingScreen")],
            children=[text("LoadingText", "Loading...", (0.5, 0.35)), bar("LoadingBar", "loadingbar")]),
    ], id="loadingaftermenu", sort=3, active=False, show="fade", extra=[
        {"type": "LoadingScript", "loadingObj": ref("loadingcontent"), "loadingFiller": ref("loadingbar"),
         "sceneToLoad": "ModeSelection"}])
    write_scene("MainMenu", [ad_manager(), music("Menu"), controller, splash, splash_canvas, menu, exit_panel,
                             reset_confirm, settings, overlay],
                "main_menu.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
