"""Level 6's objects, under its root "Levels/Level06": the shopping. From the car park the parent walks
in through the market's door (a fade, and they are inside with the shop lit up), takes milk and bread
from the first shelf and fruit from the second, and pays at the till; the cashier's last words
complete the level."""
from day_world import person, step_at
from main_scene_parts.levels import level_root
from main_scene_parts.levels.kit import IN_ARMS, carried, checkpoint, prop, spot_marker, talk
from scene_lib import obj, ref

BASKET = (0.2, 0.5, 0.85, 1)


def pick(name, id, where, item, in_basket, next_id):
    return step_at(name, id, where, [checkpoint(next_id, PlayAnimation="TrayPick", PickBrush="#" + item,
                                                BrushInHand="#" + in_basket, b_bpick=True)])


def build():
    return level_root(6, children=[
        step_at("MarketDoor", "l06_door", "market_entrance", [{
            "type": "EnterMarket", "GameManage": ref("gm"), "NextParticle": ref("l06_shelf1"),
            "Market": ref("l06_shoplights"),
            "EnvObject": [ref("l06_closedsign"), ref("l06_opensign"), ref("l06_cashier")],
            "PlayerPos": ref("l06_inside")}], active=True, size=(2.4, 2.0, 1.6)),
        spot_marker("Inside", "l06_inside", [85.0, 0.02, -16.5]),
        prop("ClosedSign", "l06_closedsign", (86.5, 1.5, -18.25), (0.8, 0.4, 0.05), (0.8, 0.2, 0.2, 1)),
        prop("OpenSign", "l06_opensign", (86.5, 1.5, -18.25), (0.8, 0.4, 0.05), (0.2, 0.8, 0.3, 1), active=False),
        obj("ShopLights", id="l06_shoplights", active=False, children=[
            prop("Light%d" % i, "l06_light%d" % i, (76.0 + 6.0 * i, 3.9, -8.0), (2.0, 0.1, 0.4), (1, 1, 0.9, 1))
            for i in range(4)]),
        pick("Shelf1", "l06_shelf1", "market_shelf_1", "l06_milk", "l06_milkinbasket", "l06_shelf2"),
        pick("Shelf2", "l06_shelf2", "market_shelf_2", "l06_apples", "l06_applesinbasket", "l06_till"),
        prop("Milk", "l06_milk", (76.6, 1.0, -5.5), (0.15, 0.3, 0.15), (0.98, 0.98, 0.98, 1)),
        prop("Apples", "l06_apples", (88.4, 1.0, -5.5), (0.3, 0.2, 0.3), (0.85, 0.15, 0.15, 1)),
        # the shop's basket fills in the parent's arms: milk first, then the apples on top
        carried("MilkInBasket", "l06_milkinbasket", "ShopBasket", at=IN_ARMS),
        carried("ApplesInBasket", "l06_applesinbasket", "Apples", at=(IN_ARMS[0], IN_ARMS[1] + 0.16, IN_ARMS[2])),
        step_at("Till", "l06_till", "till", [talk([
            "Cashier: Good morning! Is that everything for today?",
            "Mum: Yes: milk, bread and apples for the kids.",
            "Cashier: That's twelve fifty. Have a nice day!",
        ])]),
        person("Cashier", "l06_cashier", [80.0, 0.0, -13.9], yaw=180.0, file="Passenger2", states=["Talk"]),
    ])
