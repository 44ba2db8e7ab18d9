// A prop that moves at a constant speed along its own axes and can home in on a target.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// Each frame, for each flag that is set (in the order forward, backward, left, right), moves the
/// object `speed` metres per second of game time along that own axis. After the forward move it
/// turns to face `LookAtObject` when that is set, so a forward mover closes in on its target.
/// The football game sets `LookAtObject` and switches the component on and off.
class TranslaeObject : public Component {
public:
    FD_COMPONENT(TranslaeObject)
    static void Describe(TypeInfo<TranslaeObject>& t) {
        FD_FIELD(t, forward);
        FD_FIELD(t, backward);
        FD_FIELD(t, left);
        FD_FIELD(t, right);
        FD_FIELD(t, speed);
        FD_FIELD(t, LookAtObject);
    }

    void Update() override;

    bool forward = false;
    bool backward = false;
    bool left = false;
    bool right = false;
    float speed = 0.0f;             ///< metres per second
    Ref<SceneObject> LookAtObject;  ///< optional
};

}  // namespace fd
