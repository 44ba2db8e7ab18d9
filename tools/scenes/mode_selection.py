#!/usr/bin/env python3
"""Writes content/scenes/ModeSelection.scene.json: indoor, outdoor and free play.

The first lock ("Unlocked": a watched video or level 9's Next) covers the outdoor button, the second
("Unlocked1") the free-play button; a lock catches a press on it and opens its offer panel, whose watch
button asks for a rewarded video. Indoor and outdoor first open the character choice (GamePlay): the four
characters stand on a stage in 3D behind it, and its four buttons set the mode and go on to that mode's grid: so the player meets it once on the way from a mode
to its grid. Free play goes straight to the gameplay scene. Run this after changing it.
"""
import sys

from scene_lib import music, ad_manager, backdrop, bind, btn, canvas, image, obj, rect, ref, text, write_scene, icon_mark

CHARACTERS = ["Mom", "Dad", "Grandma", "Aunt"]
# Where the four stand before the stage's camera (4.1 m away, 60 degrees high): each in the frame of
# their button, a fifth of the screen apart.
STAGE_X = [-2.52, -0.84, 0.84, 2.52]


def character_panel(name, id, mode_call, title):
    """The character choice: the four stand on the stage behind the panel, which has no backdrop of
    its own (opening it hides the mode canvas, Back shows it again); each one's button below them."""
    # each character is their own button: a faint frame over the figure, their name below it
    picks = [obj("Character%d" % (n + 1), components=[
        rect((0.2 + 0.2 * n, 0.5), (200, 260)), {"type": "ImageWidget", "color": [1.0, 1.0, 1.0, 0.12]},
        {"type": "Button", "onClick": [bind("mode", mode_call), bind(id, "GamePlay.SelectPlayer%d" % (n + 1))]}])
        for n in range(len(CHARACTERS))]
    names = [text("Name%d" % (n + 1), who, (0.2 + 0.2 * n, 0.27), size=(200, 50)) for n, who in enumerate(CHARACTERS)]
    return canvas(name, [
        text("Title", title, (0.5, 0.9)),
    ] + picks + names + [
        btn("CloseButton", [bind(id + "close", "PanelSwitch.Hide"), bind("modesswitch", "PanelSwitch.Show")],
            (0.5, 0.08), id=id + "close", label="Back", extra=[{"type": "PanelSwitch", "target": ref(id)}]),
    ], id=id, sort=4, active=False, show="fade", extra=[{"type": "GamePlay"}])


def stage():
    """The four characters of the choice on a floor before a wall, and the camera that sees them."""
    people = [obj(who, pos=[x, 0.0, 0.0], rot=[0.0, 180.0, 0.0], components=[
        {"type": "Model", "file": who}, {"type": "StateAnimator", "states": ["Idle", "Wave"], "defaultState": "Idle"}])
        for who, x in zip(CHARACTERS, STAGE_X)]
    return obj("Stage", children=[
        obj("StageCamera", pos=[0.0, 0.85, -4.1], components=[{"type": "Camera"}]),
        obj("Floor", pos=[0.0, -0.05, 0.5], scale=[14.0, 0.1, 6.0], components=[
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": [0.78, 0.7, 0.6, 1]}]),
        obj("Wall", pos=[0.0, 3.0, 2.2], scale=[14.0, 6.0, 0.1], components=[
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "color": [0.62, 0.78, 0.9, 1]}]),
    ] + people)


def offer(name, id, watch_call, words):
    return canvas(name, [
        obj("OfferPanel", components=[rect((0.5, 0.5), (800, 420)), image("OfferPanel")]),
        text("Offer", words, (0.5, 0.62)),
        btn("WatchButton", [bind("mode", watch_call)], (0.4, 0.38), label="Watch"),
        btn("NoButton", [bind("mode", "ModeSelection.NotWatch")], (0.6, 0.38), label="No"),
    ], id=id, sort=2, active=False, show="popup")


def mode_tile(b):
    """A mode's tile: its name along the bottom, where the lock laid over a locked mode leaves it readable."""
    b["children"][0]["components"][0] = rect((0.5, 0.5), (300, 60), (0, -110))
    return b


def lock_tile(b):
    """The lock over a locked mode: a lock icon and "Locked" in the tile's middle, above the mode's name."""
    b["children"][0]["components"][0] = rect((0.5, 0.5), (300, 50), (0, -40))
    b["components"].append(icon_mark("IconLock", 90, (0, 45)))
    return b


def main():
    controller = obj("ModeController", id="mode", components=[
        {"type": "ModeSelection", "lockimage": ref("lock"), "lockimage1": ref("lock1"),
         "WatchVideoCanvas": ref("offer"), "WatchVideoCanvas1": ref("offer1"), "NotAvail": ref("notavail")},
    ])
    modes = canvas("ModeCanvas", id="modes", children=[
        backdrop("ModeBackground"),
        text("Title", "Choose how to play", (0.5, 0.85)),
        mode_tile(btn("IndoorButton", [bind("indoor", "PanelSwitch.Show"), bind("modesswitch", "PanelSwitch.Hide")],
            (0.2, 0.5), id="indoor", size=(300, 300),
            label="Indoor", sprite="IndoorMode", extra=[{"type": "PanelSwitch", "target": ref("charsindoor")}])),
        mode_tile(btn("OutdoorButton", [bind("outdoor", "PanelSwitch.Show"), bind("modesswitch", "PanelSwitch.Hide")],
            (0.5, 0.5), id="outdoor", size=(300, 300),
            label="Outdoor", sprite="OutdoorMode", extra=[{"type": "PanelSwitch", "target": ref("charsoutdoor")}])),
        mode_tile(btn("FreeButton", [bind("mode", "ModeSelection.Free")], (0.8, 0.5), size=(300, 300),
                      label="Free Play", sprite="FreeMode")),
        lock_tile(btn("Lock", [bind("mode", "ModeSelection.WatchVideocanvas")], (0.5, 0.5), id="lock",
                      size=(300, 300), label="Locked", sprite="ModeLock")),
        lock_tile(btn("Lock1", [bind("mode", "ModeSelection.WatchVideocanvas1")], (0.8, 0.5), id="lock1",
                      size=(300, 300), label="Locked", sprite="ModeLock")),
    ], show="fade")
    notice = canvas("NotAvail", [
        obj("NoticePanel", components=[rect((0.5, 0.5), (700, 300)), image("NoticePanel")]),
        text("Notice", "No video is available right now", (0.5, 0.55)),
        btn("OkButton", [bind("mode", "ModeSelection.NotAvailoff")], (0.5, 0.4), label="OK"),
    ], id="notavail", sort=3, show="popup")
    # hides and shows the mode canvas around the character choice
    switch = obj("ModesSwitch", id="modesswitch", components=[{"type": "PanelSwitch", "target": ref("modes")}])
    write_scene("ModeSelection", [
        ad_manager(), music("Menu"), controller, stage(), switch, modes,
        offer("WatchVideoCanvas", "offer", "ModeSelection.WatchVideoButton", "Watch a video to unlock outdoor play"),
        offer("WatchVideoCanvas1", "offer1", "ModeSelection.WatchVideoButton1", "Watch a video to unlock free play"),
        notice,
        character_panel("CharacterPanelIndoor", "charsindoor", "ModeSelection.InDoor", "Who plays indoors?"),
        character_panel("CharacterPanelOutdoor", "charsoutdoor", "ModeSelection.OutDoor", "Who plays outdoors?"),
    ], "mode_selection.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
