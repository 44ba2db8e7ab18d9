// Touching the road or the terrain only writes a log line (the spellings are the game's own).
#include "game/driving/RayCastParking.h"

#include "engine/physics/Collision.h"

namespace fd {

void RayCastParking::Check(const Collision& c) {
    if (c.Other().CompareTag("Road")) DebugLog("Fail");
    if (c.Other().CompareTag("TerrianCollider")) DebugLog("errian Fail");
}

}  // namespace fd
