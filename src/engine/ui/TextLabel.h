// A line of text on a canvas; setting it is traced.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fd {

class TextLabel : public Component {
public:
    FD_COMPONENT(TextLabel)
    static void Describe(TypeInfo<TextLabel>& t) {
        FD_FIELD(t, text);
        FD_FIELD(t, fontSize);
    }

    const std::string& Text() const { return text; }
    /// Traced as "text" (obj, text).
    void SetText(std::string value);

    std::string text;
    int fontSize = 24;
};

}  // namespace fd
