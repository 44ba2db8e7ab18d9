// A moving object that fails the level when it reaches a volume tagged "CheckPoint".
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// On a moving object with a rigid body and a collider. When it enters a trigger volume whose object
/// is tagged "CheckPoint", `GameManager.ShowFailedBox` runs on the controller of `GameManger12` and
/// the own rigid body's drag becomes 500, which all but stops it. Without a rigid body that last step
/// is a level-content fault (logged).
class EnemyFirst : public Component {
public:
    FD_COMPONENT(EnemyFirst)
    static void Describe(TypeInfo<EnemyFirst>& t) { FD_FIELD(t, GameManger12); }

    static constexpr float cStopDrag = 500.0f;

    Ref<SceneObject> GameManger12;  ///< carries the level's controller

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace fd
