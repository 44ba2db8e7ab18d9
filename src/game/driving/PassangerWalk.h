// Boarding: the passengers sit in the car and the driving goes back to the player.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

class GameManager;

/// On a trigger volume. The player walking in shows SitInPassanger, releases the car and shows the
/// driving controls, empties the parking bar and removes the volume.
class PassangerWalk : public Component {
public:
    FD_COMPONENT(PassangerWalk)
    static void Describe(TypeInfo<PassangerWalk>& t);

    /// Finds the scene's GameManager.
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    std::vector<Ref<SceneObject>> SitInPassanger;

private:
    Ref<GameManager> GM;
};

}  // namespace fd
