// The fade's curve: a quadratic ease-out from `from` to `to`.
#include "engine/ui/ImageFade.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/ImageWidget.h"

namespace fd {

// Restarts its clock on enable and each frame writes the eased alpha to the ImageWidget on the
// same object, if there is one.
void ImageFade::OnEnable() {
    mElapsed = 0.0f;
    Apply();
}

void ImageFade::Update() {
    mElapsed += GetWorld().GetTime().deltaTime;
    Apply();
}

void ImageFade::Apply() {
    ImageWidget* image = GetComponent<ImageWidget>();
    if (!image) return;
    const float s = duration > 0.0f ? std::clamp(mElapsed / duration, 0.0f, 1.0f) : 1.0f;
    // At s = 0.5 this gives 0.75, so 0.8 to 0 stands at 0.2.
    const float eased = 1.0f - (1.0f - s) * (1.0f - s);
    image->color.w = std::clamp(from + (to - from) * eased, 0.0f, 1.0f);
}

}  // namespace fd
