"""The one palette every model is coloured from: soft, warm, a little desaturated. A model names its
colours; each becomes one material (base colour factor) of that name in the file, so the same name
looks the same in every model."""

# name: (r, g, b) linear base colour
COLOURS = {
    # people
    "skin_light": (0.93, 0.74, 0.6),
    "skin_tan": (0.8, 0.58, 0.42),
    "skin_brown": (0.56, 0.38, 0.26),
    "skin_dark": (0.38, 0.25, 0.17),
    "hair_black": (0.08, 0.07, 0.07),
    "hair_brown": (0.33, 0.2, 0.11),
    "hair_blond": (0.86, 0.7, 0.38),
    "hair_red": (0.62, 0.24, 0.1),
    "hair_grey": (0.62, 0.6, 0.58),
    "eye": (0.06, 0.06, 0.08),
    "mouth": (0.62, 0.28, 0.26),
    # cloth
    "cloth_blue": (0.24, 0.4, 0.72),
    "cloth_navy": (0.14, 0.18, 0.34),
    "cloth_red": (0.78, 0.24, 0.2),
    "cloth_coral": (0.95, 0.5, 0.42),
    "cloth_yellow": (0.95, 0.78, 0.3),
    "cloth_green": (0.3, 0.6, 0.36),
    "cloth_teal": (0.2, 0.58, 0.6),
    "cloth_purple": (0.52, 0.34, 0.66),
    "cloth_pink": (0.92, 0.56, 0.7),
    "cloth_white": (0.92, 0.92, 0.9),
    "cloth_grey": (0.5, 0.5, 0.52),
    "cloth_denim": (0.3, 0.38, 0.55),
    "cloth_khaki": (0.68, 0.6, 0.42),
    "cloth_brown": (0.45, 0.3, 0.2),
    "shoe_dark": (0.16, 0.14, 0.14),
    "shoe_white": (0.88, 0.88, 0.86),
    # house
    "wood_light": (0.78, 0.6, 0.4),
    "wood": (0.6, 0.42, 0.26),
    "wood_dark": (0.4, 0.27, 0.17),
    "fabric_blue": (0.35, 0.45, 0.7),
    "fabric_green": (0.42, 0.62, 0.48),
    "fabric_cream": (0.93, 0.88, 0.76),
    "fabric_pink": (0.9, 0.62, 0.68),
    "fabric_yellow": (0.95, 0.82, 0.45),
    "white": (0.95, 0.95, 0.94),
    "porcelain": (0.97, 0.97, 0.98),
    "steel": (0.7, 0.72, 0.75),
    "steel_dark": (0.3, 0.31, 0.34),
    "black": (0.08, 0.08, 0.09),
    "glass": (0.55, 0.75, 0.85),
    "screen_off": (0.06, 0.07, 0.09),
    "screen_on": (0.55, 0.8, 1.0),
    "wicker": (0.76, 0.6, 0.36),
    "food": (0.92, 0.64, 0.3),
    "food_green": (0.45, 0.72, 0.3),
    "food_red": (0.86, 0.24, 0.2),
    "juice": (0.98, 0.6, 0.15),
    "water": (0.45, 0.7, 0.95),
    "toy_red": (0.9, 0.2, 0.2),
    "toy_blue": (0.2, 0.45, 0.9),
    "toy_yellow": (0.98, 0.82, 0.2),
    "toy_green": (0.3, 0.75, 0.35),
    # outside
    "leaf": (0.3, 0.6, 0.28),
    "leaf_dark": (0.2, 0.45, 0.22),
    "leaf_light": (0.5, 0.72, 0.32),
    "bark": (0.42, 0.3, 0.2),
    "pot": (0.74, 0.4, 0.26),
    "soil": (0.35, 0.25, 0.17),
    "flower_red": (0.9, 0.3, 0.35),
    "flower_yellow": (0.98, 0.85, 0.3),
    "stone": (0.62, 0.62, 0.6),
    "paint_red": (0.82, 0.12, 0.1),
    "paint_yellow": (0.98, 0.76, 0.1),
    "paint_green": (0.2, 0.55, 0.3),
    "paint_blue": (0.16, 0.38, 0.72),
    "tyre": (0.1, 0.1, 0.11),
    "rim": (0.78, 0.8, 0.82),
    "lamp_glass": (1.0, 0.95, 0.75),
    "light_red": (0.95, 0.15, 0.1),
    "net": (0.92, 0.92, 0.92),
    "cardboard": (0.72, 0.55, 0.36),
    "paper": (0.96, 0.94, 0.88),
}

# Colours that give light of their own (lit screens, lamps, rear lights).
EMISSIVE = {
    "screen_on": (0.45, 0.65, 0.85),
    "lamp_glass": (0.9, 0.85, 0.6),
    "light_red": (0.6, 0.05, 0.03),
}

# Shiny colours (lower roughness).
GLOSS = {"glass": 0.2, "screen_off": 0.25, "screen_on": 0.3, "steel": 0.4, "steel_dark": 0.45, "porcelain": 0.35,
         "rim": 0.35, "paint_red": 0.45, "paint_yellow": 0.45, "paint_green": 0.45, "paint_blue": 0.45, "water": 0.2}


def material(doc, name):
    """The index of the material named `name` in `doc`, made the first time it is asked for."""
    r, g, b = COLOURS[name]
    return doc.material(name, (r, g, b, 1.0), EMISSIVE.get(name), GLOSS.get(name, 0.85))
