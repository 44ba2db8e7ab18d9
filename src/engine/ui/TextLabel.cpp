// Text changes are observable effects: the trace records each one.
#include "engine/ui/TextLabel.h"

#include "engine/core/World.h"

namespace fd {

void TextLabel::SetText(std::string value) {
    text = std::move(value);
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("text")) trace.Emit("text", {{"obj", Object().Path()}, {"text", text}});
}

}  // namespace fd
