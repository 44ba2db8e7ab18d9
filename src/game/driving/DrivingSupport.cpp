// Lookups that every exit and activity makes on the level controller's side.
#include "game/driving/DrivingSupport.h"

#include "engine/media/ParticleSystem.h"
#include "engine/ui/ImageWidget.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"
#include "packages/minimap/MinimapController.h"

namespace fd::driving {

// Reaches the success sequence through the level controller's own object. The helpers here keep
// nothing between calls: each looks its component up afresh and either returns it or acts on it at
// once.
TriggerScript& SuccessSequence(const GameManager& gm) {
    return gm.Require<TriggerScript>();
}

void MinimapFollow(const GameManager& gm, Transform& target) {
    gm.RequireOn<MinimapController>(gm.MiniMap).SetTarget(target);
}

void StopParticles(SceneObject& object, const std::string& what) {
    ParticleSystem* particles = object.GetComponent<ParticleSystem>();
    // Tested by hand so that the fault can carry the caller's `what` beside the object's path.
    if (!particles) throw MissingReference(what + " " + object.Path() + " has no ParticleSystem");
    particles->Stop();
}

void StopChildParticles(SceneObject& object, int count) {
    const Transform& t = object.GetTransform();
    for (int i = 0; i < count; ++i) {
        // Checked per child, not up front: with a count of 4 and three children, children 0 to 2
        // are already stopped when child 3 throws.
        if (i >= t.ChildCount())
            throw MissingReference(object.Path() + " has " + std::to_string(t.ChildCount()) +
                                   " children, child " + std::to_string(i) +
                                   " with a ParticleSystem is needed");
        StopParticles(t.GetChild(i).Object(), "child " + std::to_string(i));
    }
}

}  // namespace fd::driving
