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
        t.Field("forward", &TranslaeObject::forward)
            .Field("backward", &TranslaeObject::backward)
            .Field("left", &TranslaeObject::left)
            .Field("right", &TranslaeObject::right)
            .Field("speed", &TranslaeObject::speed)
            .Field("LookAtObject", &TranslaeObject::LookAtObject);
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
