// Fades and blocks a group of widgets.
#pragma once

#include "engine/core/Component.h"

namespace fd {

class CanvasGroup : public Component {
public:
    FD_COMPONENT(CanvasGroup)
    static void Describe(TypeInfo<CanvasGroup>& t) {
        FD_FIELD(t, alpha);
        FD_FIELD(t, interactable);
        FD_FIELD(t, blocksRaycasts);
    }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace fd
