// A timed activation: switches on the next object a fixed time after it becomes active itself.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// When the component first becomes active (its Start), "OnNext" is scheduled after `Time` seconds;
/// `OnNext` activates `NextObject` and removes this object. With `Time` 0 it happens in the frame it
/// starts.
class OnObjectTime : public Component {
public:
    FD_COMPONENT(OnObjectTime)
    static void Describe(TypeInfo<OnObjectTime>& t) {
        FD_FIELD(t, NextObject);
        FD_FIELD(t, Time);
        FD_OP(t, OnNext);
    }

    Ref<SceneObject> NextObject;
    float Time = 0.0f;  ///< seconds of game time

    void Start() override;
    void OnNext();
};

}  // namespace fd
