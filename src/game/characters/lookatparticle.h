// A marker component that scenes carry beside a particle effect; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// Holds a reference to a particle object for the scene's benefit; none of its callbacks act.
class lookatparticle : public Component {
public:
    FD_COMPONENT(lookatparticle)
    static void Describe(TypeInfo<lookatparticle>& t) { FD_FIELD(t, Particle); }

    Ref<SceneObject> Particle;
};

}  // namespace fd
