// The engine's scene-file types.
#include "engine/EngineTypes.h"

#include "engine/core/AttachComponents.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/ClipAnimation.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Model.h"
#include "engine/media/ModelLibrary.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/StateAnimator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavAvoid.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonActions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PanelTween.h"
#include "engine/ui/IconMark.h"
#include "engine/ui/ImageFade.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/MapIcon.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"

namespace fd {

// Fills type tables with the engine's component classes and equips a world with the engine's
// systems. RegisterEngineTypes adds to a table its caller owns, so a program can put further types
// in the same one. EngineTypes runs that function on a private table and hands the result out
// read-only. InstallEngineSystems touches neither table: it works on the world it is given and
// looks there first for what is already installed.
void RegisterEngineTypes(TypeRegistry& r) {
    r.Register<TextLabel>();
    r.Register<ImageWidget>();
    r.Register<IconMark>();
    r.Register<MapIcon>();
    r.Register<ImageFade>();
    r.Register<Button>();
    r.Register<PanelSwitch>();
    r.Register<SceneLink>();
    r.Register<Canvas>();
    r.Register<PanelTween>();
    r.Register<CanvasGroup>();
    r.Register<RectLayout>();
    r.Register<AudioSource>();
    r.Register<StateAnimator>();
    r.Register<ClipAnimation>();
    r.Register<ParticleSystem>();
    r.Register<Camera>();
    r.Register<MeshFilter>();
    r.Register<MeshRenderer>();
    r.Register<Model>();
    r.Register<BoxCollider>();
    r.Register<SphereCollider>();
    r.Register<CapsuleCollider>();
    r.Register<MeshCollider>();
    r.Register<RigidBody>();
    r.Register<CharacterMover>();
    r.Register<NavAgent>();
    r.Register<NavAvoid>();
    r.Register<AttachComponents>();
}

const TypeRegistry& EngineTypes() {
    // The lambda fills a local table and returns it, so the static can be const from the start.
    // The language runs this initializer once even when several threads make the first call
    // together; the others wait for the finished table.
    static const TypeRegistry types = [] {
        TypeRegistry r;
        RegisterEngineTypes(r);
        return r;
    }();
    return types;
}

void InstallEngineSystems(World& world) {
    // A world holds one system of a type, looked up by that type, so each is added when the lookup
    // finds none. Calling this twice therefore adds nothing the second time, and a world that came
    // with its own PhysicsSystem keeps it and gains the other two.
    if (!world.GetSystem<PhysicsSystem>()) world.AddSystem<PhysicsSystem>();
    if (!world.GetSystem<NavSystem>()) world.AddSystem<NavSystem>();
    if (!world.GetSystem<ModelLibrary>()) world.AddSystem<ModelLibrary>();
}

}  // namespace fd
