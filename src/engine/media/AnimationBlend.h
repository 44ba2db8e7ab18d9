// What an animation component asks a model to show: each clip that weighs on the pose this frame.
#pragma once

#include <string_view>

namespace fd {

/// One clip on `layer` (higher layers show over lower ones), `time` seconds into it (before wrapping)
/// and weighing `weight` (0..1). A non-empty `mask` keeps the clip to that joint and those below it.
/// The views point into the component that gave them and last until it next changes.
struct AnimationBlend {
    std::string_view clip;
    float time = 0.0f;
    float weight = 0.0f;
    int layer = 0;
    std::string_view mask;
};

}  // namespace fd
