// A short captioned cut scene before the task panel: two captions in turn, then the hand-over.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"

namespace fd {

/// Sits on the level controller's object and reaches it as a component of that object.
class CuScene : public Component {
public:
    FD_COMPONENT(CuScene)
    static void Describe(TypeInfo<CuScene>& t) {
        FD_FIELD(t, InfoText);
        FD_FIELD(t, CutSceneData);
        FD_FIELD(t, seconds);
    }

    /// Starts the cut scene with the current value of `seconds`.
    void Awake() override;

    std::vector<Ref<TextLabel>> InfoText;
    std::vector<Ref<SceneObject>> CutSceneData;
    int seconds = 2;  ///< how long each caption stays, whole seconds of game time

private:
    Sequence Play(int captionSeconds);
};

}  // namespace fd
