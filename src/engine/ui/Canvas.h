// Canvases group widgets; a disabled canvas is not drawn and its buttons are not pressed by the client.
#pragma once

#include "engine/core/Component.h"

namespace fd {

class Canvas : public Component {
public:
    FD_COMPONENT(Canvas)
    static void Describe(TypeInfo<Canvas>& t) { FD_FIELD(t, sortOrder); }
    int sortOrder = 0;
};

}  // namespace fd
