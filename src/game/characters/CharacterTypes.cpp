// Characters, cameras and props.
#include "game/characters/CharacterTypes.h"

#include "engine/core/Reflection.h"
#include "game/characters/CamOpenDoor.h"
#include "game/characters/CameraController.h"
#include "game/characters/CarryAlong.h"
#include "game/characters/CombinedMesh.h"
#include "game/characters/Footsteps.h"
#include "game/characters/MoveCharacter.h"
#include "game/characters/PlayerAnimationC.h"
#include "game/characters/PlayerInputControllerC.h"
#include "game/characters/PlayerMove.h"
#include "game/characters/RPGCamera.h"
#include "game/characters/RotateCamera.h"
#include "game/characters/RotateCar.h"
#include "game/characters/TranslaeObject.h"
#include "game/characters/WallClearance.h"
#include "game/characters/lookatparticle.h"

namespace fd {

// Enters the character, camera and prop components in the given TypeRegistry, one Register call
// for each type.
void RegisterCharacterTypes(TypeRegistry& r) {
    r.Register<PlayerMove>();
    r.Register<PlayerInputControllerC>();
    r.Register<MoveCharacter>();
    r.Register<PlayerAnimationC>();
    r.Register<RPGCamera>();
    r.Register<CameraController>();
    r.Register<RotateCamera>();
    r.Register<RotateCar>();
    r.Register<TranslaeObject>();
    r.Register<lookatparticle>();
    r.Register<CamOpenDoor>();
    r.Register<CombinedMesh>();
    r.Register<WallClearance>();
    r.Register<Footsteps>();
    // No header of this name is included: the type arrives through one of the headers above, so
    // dropping an include that looks unused can break this line.
    r.Register<FootstepSurface>();
    // Its described fields are carrier, handName, offset and turn; the hand it finds is not among
    // them and is looked up again on each enable when no carrier is set.
    r.Register<CarryAlong>();
}

}  // namespace fd
