// The drop-off: one set of passenger objects is swapped for another.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

/// On a trigger volume that stays: every entry of the player swaps each DropPass[i] for SitPass[i]
/// again (the same result each time).
class DropPassanger : public Component {
public:
    FD_COMPONENT(DropPassanger)
    static void Describe(TypeInfo<DropPassanger>& t) {
        FD_FIELD(t, DropPass);
        FD_FIELD(t, SitPass);
    }

    void OnTriggerEnter(Collider& other) override;

    std::vector<Ref<SceneObject>> DropPass;  ///< [Limit: at least as long as SitPass]
    std::vector<Ref<SceneObject>> SitPass;
};

}  // namespace fd
