#!/usr/bin/env python3
"""Writes content/scenes/Inappurchase.scene.json: the coin wallet and its balance, three coin packs that add
coins with the buy sound (there is no real payment), and a way back to the mode selection. Run this after
changing it.
"""
import sys

from scene_lib import music, ad_manager, backdrop, bind, btn, canvas, obj, ref, text, write_scene, score_badge

PACKS = [("Pack100", 100), ("Pack500", 500), ("Pack2000", 2000)]


def main():
    packs = [btn(name, [bind("wallet", "MoneyManagement.ChangeMoney", coins), bind("wallet", "MoneyManagement.PlayAudio", 0)],
                 (0.25 + 0.25 * n, 0.45), size=(240, 160), label="%d coins" % coins, sprite="CoinPack")
             for n, (name, coins) in enumerate(PACKS)]
    shop = canvas("Shop", [
        backdrop("ShopBackground"),
        text("Title", "Coin shop", (0.5, 0.9)),
        score_badge("BalanceBadge", "Coins", "IconCoin", (0.5, 0.75), size=(400, 96)),
        text("Balance", "0", (0.5, 0.75), size=(300, 80), role="title", id="balance"),
    ] + packs + [
        btn("BackButton", [bind("back", "SceneLink.Load")], (0.5, 0.1), id="back", label="Back",
            extra=[{"type": "SceneLink", "sceneName": "ModeSelection"}]),
    ], id="wallet", show="fade", extra=[
        {"type": "MoneyManagement", "totalMoneyKey": "Coins", "totalMoneyText": ref("balance"), "buyClip": "Buy",
         "errorClip": "Error"},
        {"type": "AudioSource"},
    ])
    write_scene("Inappurchase", [ad_manager(), music("Menu"), shop], "inappurchase.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
