// A model's pose at a moment: its clips sampled at their times and blended, layer over layer, each
// layer weighed by its clips' weights and kept to the joints its mask covers.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

#include "engine/media/ModelData.h"

namespace fd {

/// One node's pose relative to its parent.
struct NodePose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

/// A clip of a layer at its time (seconds from its start, before wrapping) and weight (0..1).
struct ClipWeight {
    int animation = -1;  ///< index into ModelData::animations; others are skipped
    float time = 0.0f;
    float weight = 0.0f;
};

/// Clips that show together. A layer moves only the nodes its clips animate, and only those at or
/// below `maskNode` (-1: every node); it moves them from the pose below it towards its own by the sum
/// of its clips' weights (at most 1), so a layer fading in takes over smoothly.
struct PoseLayer {
    std::vector<ClipWeight> clips;
    int maskNode = -1;
};

/// The time within `clip` that `time` shows: wrapped for a looping clip, held at the end otherwise.
float ClipTime(const ModelAnimation& clip, float time);

/// One channel's value at `time` (inside the clip): xyz for a translation or scale, a unit
/// quaternion's xyzw for a rotation. Before the first key the first value holds, after the last the
/// last; STEP keeps each key's value until the next, LINEAR interpolates (rotations along the shorter
/// arc), CUBICSPLINE follows the keys' tangents.
glm::vec4 SampleChannel(const ModelChannel& channel, float time);

/// Samples poses without allocating once its scratch has grown to the model's size.
class PoseSampler {
public:
    /// `pose` := the model's rest pose with `layers` blended over it, bottom layer first.
    void Sample(const ModelData& model, std::span<const PoseLayer> layers, std::vector<NodePose>& pose);

private:
    struct Sum {
        glm::vec3 translation{0.0f};
        glm::vec4 rotation{0.0f};
        glm::vec3 scale{0.0f};
        float translationWeight = 0.0f;
        float rotationWeight = 0.0f;
        float scaleWeight = 0.0f;
    };
    std::vector<Sum> mSums;
    std::vector<std::uint8_t> mInMask;
};

}  // namespace fd
