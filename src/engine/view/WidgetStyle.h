// The interface's one look: how round a widget's corners are, whether it casts a soft shadow, and
// whether a text gets an outline, chosen from what the widget is so every scene shares it.
#pragma once

#include <string_view>

#include "engine/view/ScreenLayout.h"

namespace fd {

class SceneObject;

/// How the client paints one widget beyond its colour.
struct WidgetLook {
    float corner = 0.0f;  ///< corner radius, screen pixels (0: square)
    float shadow = 0.0f;  ///< soft drop shadow's blur, screen pixels (0: none)
};

/// The look of an image widget: buttons and panels are rounded and cast a shadow; what must stay
/// square (full-screen backgrounds, an image a camera draws into, bars and their fill, map marks)
/// stays square. `isButton` is whether the object carries a Button; `hasInset` whether a camera draws
/// into it.
WidgetLook LookOf(std::string_view sprite, const ScreenRect& rect, glm::ivec2 screen, bool isButton,
                  bool hasInset);

}  // namespace fd
