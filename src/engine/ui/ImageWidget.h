// A picture on a canvas: sprite, fill amount (0..1, for bars) and tint.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class ImageWidget : public Component {
public:
    FD_COMPONENT(ImageWidget)
    static void Describe(TypeInfo<ImageWidget>& t) {
        FD_FIELD(t, sprite);
        FD_FIELD(t, fillAmount);
        FD_FIELD(t, color);
    }

    /// Traced as "sprite" (obj, sprite).
    void SetSprite(const Sprite& value);
    /// Clamped to 0..1. Traced as "fill" (obj, fill rounded to 0.001) when the value becomes 0 or 1 or
    /// enters a new tenth (0.1, 0.2, ...), so a bar filling frame by frame gives about a dozen lines.
    void SetFillAmount(float value);

    Sprite sprite;
    float fillAmount = 1.0f;
    glm::vec4 color{1.0f};
};

}  // namespace fd
