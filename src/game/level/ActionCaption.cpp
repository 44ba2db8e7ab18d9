// One action button serves every step, so its word is written each time a step shows it.
#include "game/level/ActionCaption.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace fd {

namespace {

TextLabel* LabelUnder(const Transform& t) {
    for (const Transform* child : t.Children()) {
        if (TextLabel* label = child->Object().GetComponent<TextLabel>()) return label;
        if (TextLabel* deeper = LabelUnder(*child)) return deeper;
    }
    return nullptr;
}

}  // namespace

void ShowActionButton(Button& button, const SceneObject& step, std::string_view caption) {
    if (TextLabel* label = LabelUnder(button.GetTransform())) {
        const ActionCaption* own = step.GetComponent<ActionCaption>();
        label->SetText(own ? own->text : std::string(caption));
    }
    button.Object().SetActive(true);
}

}  // namespace fd
