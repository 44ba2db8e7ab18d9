// A camera: the client renders from the enabled camera on an active object with the highest depth, and
// a camera given an image draws into that image's rectangle (a map inset) instead of the screen.
#pragma once

#include "engine/core/Component.h"

namespace fd {

class Camera : public Component {
public:
    FD_COMPONENT(Camera)
    static void Describe(TypeInfo<Camera>& t) {
        FD_FIELD(t, fieldOfView);
        FD_FIELD(t, nearClip);
        FD_FIELD(t, farClip);
        FD_FIELD(t, depth);
        FD_FIELD(t, targetImage);
    }
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500.0f;
    int depth = 0;
    /// An object with an image widget: when set, this camera draws into that image's rectangle, over
    /// the image's own colour, and is never the screen's camera.
    Ref<SceneObject> targetImage;
};

}  // namespace fd
