// Name lookups over a model's nodes and clips.
#include "engine/media/ModelData.h"

namespace fd {

int ModelData::FindNode(std::string_view nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
}

int ModelData::FindAnimation(std::string_view animationName) const {
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == animationName) return static_cast<int>(i);
    return -1;
}

}  // namespace fd
