// Canvases group widgets; a disabled canvas is not drawn and its buttons are not pressed by the client.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fd {

class Canvas : public Component {
public:
    FD_COMPONENT(Canvas)
    static void Describe(TypeInfo<Canvas>& t) { FD_FIELD(t, sortOrder); }
    int sortOrder = 0;
};

/// Fades and blocks a group of widgets.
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

/// Where a widget sits on the screen: anchor (0..1 of the canvas), pivot, offset and size in pixels
/// of a 1280 x 720 reference screen.
class RectLayout : public Component {
public:
    FD_COMPONENT(RectLayout)
    static void Describe(TypeInfo<RectLayout>& t) {
        FD_FIELD(t, anchor);
        FD_FIELD(t, pivot);
        FD_FIELD(t, offset);
        FD_FIELD(t, size);
    }
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{100.0f, 40.0f};
};

}  // namespace fd
