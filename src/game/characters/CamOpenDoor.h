// A marker component on the door cameras; it has no fields and no behaviour.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// Carries no state and does nothing; scenes keep it on the camera that shows a door opening.
class CamOpenDoor : public Component {
public:
    FD_COMPONENT(CamOpenDoor)
    static void Describe(TypeInfo<CamOpenDoor>&) {}
};

}  // namespace fd
