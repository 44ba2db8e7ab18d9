"""Who is in the day: the four parents of the character choice, the two kids, walkers and passengers,
each a Look on the shared skeleton, and the clips each kind of person carries."""
from modellib.people import Look
from modellib.skeleton import Build

# Every clip the player's character can play: the four parents carry them all.
PARENT_CLIPS = ["idle", "walk", "run", "jump", "die", "Idle", "Walk", "Run", "Sit", "Sitt", "SitDown", "StandUp",
                "TrayPick", "BasketPick", "PickUp", "PutDown", "Carry", "Talk", "Brush", "Eating", "Sweep",
                "Water", "Cook", "Kick", "Cheer", "Dance", "Clap", "Wave", "Sleep", "Wake", "CarIn", "CarOut",
                "Drive"]
KID_CLIPS = ["idle", "walk", "run", "jump", "Idle", "Walk", "Run", "Kick", "Sleep", "Wake", "SitInBed", "GetUp",
             "Sit", "Sitt", "Eating", "Talk", "Cheer", "Dance", "Clap", "Wave", "Brush", "TrayPick", "Carry", "CarIn",
             "CarOut"]
WALKER_CLIPS = ["idle", "walk", "Idle", "Walk", "Talk", "Wave", "Sit", "Cheer", "Clap", "Dance"]
PASSENGER_CLIPS = ["idle", "walk", "Idle", "Walk", "Sit", "Wave", "Talk", "CarIn", "CarOut", "Cheer", "Clap", "Dance"]

ADULT = Build()
KID_GIRL = Build(height=1.1, shoulders=0.27, hips=0.22, waist=0.1, chest=0.11, depth=0.08, arm=0.03, leg=0.045,
                 head=1.5, leg_ratio=0.47, neck=0.04)
KID_BOY = Build(height=1.02, shoulders=0.26, hips=0.21, waist=0.1, chest=0.11, depth=0.08, arm=0.03, leg=0.045,
                head=1.55, leg_ratio=0.46, neck=0.035)

# name: (kind, look). Mom, Dad, Grandma and Aunt are the character choice's four, in its order.
PEOPLE = {
    "Mom": ("parent", Look(Build(height=1.68, shoulders=0.36, hips=0.32, waist=0.12, chest=0.15, depth=0.1,
                                 arm=0.036, leg=0.06),
                           "skin_tan", "long", "hair_red", "dress", "cloth_teal", "skirt", "cloth_teal",
                           "shoe_white")),
    "Dad": ("parent", Look(Build(height=1.8, shoulders=0.44, hips=0.31, waist=0.16, chest=0.19, depth=0.12,
                                 arm=0.046, leg=0.066),
                           "skin_light", "short", "hair_brown", "tshirt", "cloth_blue", "trousers", "cloth_khaki",
                           "shoe_dark", collar="cloth_white")),
    "Grandma": ("parent", Look(Build(height=1.62, shoulders=0.36, hips=0.34, waist=0.14, chest=0.16, depth=0.11,
                                     belly=0.04, arm=0.038, leg=0.06),
                               "skin_light", "bun", "hair_grey", "shirt", "cloth_purple", "skirt", "cloth_navy",
                               "shoe_dark", glasses=True, collar="cloth_white")),
    "Aunt": ("parent", Look(Build(height=1.72, shoulders=0.37, hips=0.3, waist=0.12, chest=0.15, depth=0.1,
                                  arm=0.036, leg=0.058),
                            "skin_dark", "curly", "hair_black", "tshirt", "cloth_coral", "trousers", "cloth_denim",
                            "shoe_white")),
    "Kid1": ("kid", Look(KID_GIRL, "skin_light", "pigtails", "hair_blond", "tshirt", "cloth_pink", "shorts",
                         "cloth_denim", "shoe_white")),
    "Kid2": ("kid", Look(KID_BOY, "skin_light", "crop", "hair_brown", "tshirt", "cloth_yellow", "shorts",
                         "cloth_green", "shoe_dark")),
    "Walker1": ("walker", Look(Build(height=1.7, shoulders=0.37, hips=0.31, waist=0.13, chest=0.15, depth=0.1,
                                     arm=0.037, leg=0.06),
                               "skin_tan", "bob", "hair_black", "shirt", "cloth_red", "trousers", "cloth_navy",
                               "shoe_dark")),
    "Walker2": ("walker", Look(Build(height=1.82, shoulders=0.45, hips=0.31, waist=0.16, chest=0.19, depth=0.12,
                                     arm=0.047, leg=0.066),
                               "skin_light", "short", "hair_blond", "tshirt", "cloth_grey", "shorts", "cloth_khaki",
                               "shoe_white")),
    "Walker3": ("walker", Look(Build(height=1.76, shoulders=0.43, hips=0.33, waist=0.17, chest=0.19, depth=0.13,
                                     belly=0.05, arm=0.048, leg=0.07),
                               "skin_brown", "bald", "hair_grey", "shirt", "cloth_green", "trousers", "cloth_navy",
                               "shoe_dark", beard=True, glasses=True)),
    "Passenger1": ("passenger", Look(Build(height=1.78, shoulders=0.42, hips=0.31, waist=0.15, chest=0.18,
                                           depth=0.115, arm=0.044, leg=0.064),
                                     "skin_dark", "curly", "hair_black", "tshirt", "cloth_teal", "trousers",
                                     "cloth_denim", "shoe_white")),
    "Passenger2": ("passenger", Look(Build(height=1.66, shoulders=0.36, hips=0.31, waist=0.12, chest=0.15, depth=0.1,
                                           arm=0.036, leg=0.059),
                                     "skin_brown", "ponytail", "hair_brown", "shirt", "cloth_white", "skirt",
                                     "cloth_navy", "shoe_dark")),
}

CLIPS = {"parent": PARENT_CLIPS, "kid": KID_CLIPS, "walker": WALKER_CLIPS, "passenger": PASSENGER_CLIPS}
