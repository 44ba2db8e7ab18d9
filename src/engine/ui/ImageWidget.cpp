// Sprite swaps are traced; the fill amount is read by the client and by dumps.
#include "engine/ui/ImageWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace fd {

void ImageWidget::SetSprite(const Sprite& value) {
    sprite = value;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("sprite")) trace.Emit("sprite", {{"obj", Object().Path()}, {"sprite", sprite.name}});
}

void ImageWidget::SetFillAmount(float value) {
    const float before = fillAmount;
    fillAmount = std::clamp(value, 0.0f, 1.0f);
    if (fillAmount == before) return;
    // A bar moves a little every frame: one line per tenth reached keeps the trace readable, and the
    // ends are always told, so a reader sees a bar start empty and end full.
    const bool end = fillAmount == 0.0f || fillAmount == 1.0f;
    const bool newTenth = std::floor(fillAmount * 10.0f) != std::floor(before * 10.0f);
    Trace& trace = GetWorld().GetTrace();
    if ((end || newTenth) && trace.Wants("fill")) {
        const double rounded = std::round(static_cast<double>(fillAmount) * 1000.0) / 1000.0;
        trace.Emit("fill", {{"obj", Object().Path()}, {"fill", rounded}});
    }
}

}  // namespace fd
