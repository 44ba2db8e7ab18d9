// Small actions a button binds to without a behaviour of its own: show or hide an object, go to a scene.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fd {

/// Shows or hides `target` (its own active flag): a panel opened and closed by buttons.
class PanelSwitch : public Component {
public:
    FD_COMPONENT(PanelSwitch)
    static void Describe(TypeInfo<PanelSwitch>& t) {
        FD_FIELD(t, target);
        FD_OP(t, Show);
        FD_OP(t, Hide);
    }

    Ref<SceneObject> target;

    void Show() { target->SetActive(true); }
    void Hide() { target->SetActive(false); }
};

/// Loads `sceneName` at the end of the frame: a way back from a screen whose own behaviour has none.
class SceneLink : public Component {
public:
    FD_COMPONENT(SceneLink)
    static void Describe(TypeInfo<SceneLink>& t) {
        FD_FIELD(t, sceneName);
        FD_OP(t, Load);
    }

    std::string sceneName;

    void Load();
};

}  // namespace fd
