// A timed cut of two screen fades when the player arrives, showing one object between them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ImageWidget.h"

namespace fd {

/// From the player's entry: at 1 s `FadeFirst` (fade on, ObjecOff[3] hidden); at 2 s `FadeFun` (fade
/// off, every ObjecOff hidden, ObjecOff[3] shown); at 6 s `FadeFirst` again; at 7 s `FadeLast` (fade
/// off, NextParticle on, the trigger removed, which drops whatever a second entry left pending).
/// `ObjecOff` needs four elements; with fewer the operation stops, logged, where it reaches [3].
class BusTrigger : public Component {
public:
    FD_COMPONENT(BusTrigger)
    static void Describe(TypeInfo<BusTrigger>& t) {
        FD_FIELD(t, NextParticle);
        FD_FIELD(t, FadeImage);
        FD_FIELD(t, ObjecOff);
        FD_OP(t, FadeFirst);
        FD_OP(t, FadeFun);
        FD_OP(t, FadeLast);
    }

    Ref<SceneObject> NextParticle;
    Ref<ImageWidget> FadeImage;
    std::vector<Ref<SceneObject>> ObjecOff;  ///< element 3 is shown between the fades

    void OnTriggerEnter(Collider& other) override;
    void FadeFirst();
    void FadeFun();
    void FadeLast();
};

}  // namespace fd
