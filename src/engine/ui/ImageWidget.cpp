// Sprite swaps are traced; the fill amount is read by the client and by dumps.
#include "engine/ui/ImageWidget.h"

#include <algorithm>

#include "engine/core/World.h"

namespace fd {

void ImageWidget::SetSprite(const Sprite& value) {
    sprite = value;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("sprite")) trace.Emit("sprite", {{"obj", Object().Path()}, {"sprite", sprite.name}});
}

void ImageWidget::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace fd
