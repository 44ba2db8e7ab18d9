// The word on the shared action button: what pressing it does at the step the player stands in.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace fd {

class Button;

/// On a step's object: the caption its action button shows ("Open", "Water"), for a step whose kind
/// alone does not say it. A step without one is named by its kind (`ShowActionButton`'s caller).
class ActionCaption : public Component {
public:
    FD_COMPONENT(ActionCaption)
    static void Describe(TypeInfo<ActionCaption>& t) { FD_FIELD(t, text); }
    std::string text;
};

/// Shows `button` with `caption` in its label: the first TextLabel on an object under the button (a
/// button without one shows no word). `step` is the step's object: an ActionCaption there wins over
/// `caption`.
void ShowActionButton(Button& button, const SceneObject& step, std::string_view caption);

}  // namespace fd
