// Every game component type, by subsystem, and the resets of the game's process-wide statics.
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "engine/core/Statics.h"
#include "game/ads/AdvertisementManager.h"
#include "game/ads/InterstitialAdScene.h"
#include "game/ads/SuccessBanner.h"
#include "game/characters/CamOpenDoor.h"
#include "game/characters/CameraController.h"
#include "game/characters/CombinedMesh.h"
#include "game/characters/MoveCharacter.h"
#include "game/characters/PlayerAnimationC.h"
#include "game/characters/PlayerInputControllerC.h"
#include "game/characters/PlayerMove.h"
#include "game/characters/RPGCamera.h"
#include "game/characters/RotateCamera.h"
#include "game/characters/RotateCar.h"
#include "game/characters/TranslaeObject.h"
#include "game/characters/lookatparticle.h"
#include "game/driving/TriggerScript.h"
#include "game/level/CLProgress.h"
#include "game/level/CuScene.h"
#include "game/level/GameManager.h"
#include "game/level/L1Statements.h"
#include "game/level/PlayerActive.h"
#include "game/level/SetTimer.h"
#include "packages/PackageTypes.h"

namespace fd {

void RegisterGameTypes() {
    static const bool once = [] {
        RegisterEngineTypes();
        RegisterPackageTypes();
        TypeRegistry& r = TypeRegistry::Get();

        // Level play.
        r.Register<GameManager>();
        r.Register<PlayerActive>();
        r.Register<CLProgress>();
        r.Register<CLProgress1>();
        r.Register<SetTimer>();
        r.Register<CuScene>();
        r.Register<L1Statements>();
        RegisterStaticReset([] { GameManager::Instance = nullptr; });

        // Driving and outdoor activities.
        r.Register<TriggerScript>();
        r.Register<RayCastParking>();

        // Advertising and promotion.
        r.Register<AdvertisementManager>();
        r.Register<InterstitialAdScene>();
        r.Register<SuccessBanner>();
        RegisterStaticReset([] { AdvertisementManager::instance = nullptr; });
        RegisterStaticReset([] { SuccessBanner::BannerNo = 0; });

        // Characters, cameras and props.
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
        return true;
    }();
    (void)once;
}

}  // namespace fd
