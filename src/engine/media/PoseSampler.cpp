// Key frames between two keys, and layers blended by weight. Rotations are summed as quaternions
// turned to one side of the sphere, which for the small spread of a cross-fade is as good as slerp.
#include "engine/media/PoseSampler.h"

#include <algorithm>
#include <cmath>

namespace fd {

namespace {

// glm's quaternion constructor takes w first, while channel values and the running sums hold x, y,
// z, w, so the order is swapped here and back in AsVec.
glm::quat AsQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 AsVec(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

float ClipTime(const ModelAnimation& clip, float time) {
    // The negated test turns away a NaN duration as well as zero or less. A non-finite time would
    // come out of fmod as NaN and spread through the whole pose.
    if (!(clip.duration > 0.0f) || !std::isfinite(time)) return 0.0f;
    if (!clip.loop) return std::clamp(time, 0.0f, clip.duration);
    float t = std::fmod(time, clip.duration);
    // fmod keeps the sign of its input: with a duration of 2, a time of -0.5 stays -0.5 and is
    // lifted to 1.5 here.
    if (t < 0.0f) t += clip.duration;
    return t;
}

glm::vec4 SampleChannel(const ModelChannel& c, float time) {
    const bool rotation = c.path == ModelPath::Rotation;
    const bool cubic = c.interpolation == ModelInterpolation::CubicSpline;
    const std::size_t per = cubic ? 3 : 1;
    const std::size_t keys = c.times.size();
    // A cubic key stores three values in a row, in-tangent, value and out-tangent, so the value of
    // key 2 sits at index 2 * 3 + 1 = 7.
    const auto value = [&](std::size_t k) { return c.values[k * per + (cubic ? 1 : 0)]; };
    // This has to come before front(), back() and value() are used, since an empty or short
    // channel has nothing there to read.
    if (keys == 0 || c.values.size() < keys * per) return rotation ? glm::vec4(0, 0, 0, 1) : glm::vec4(0.0f);
    if (time <= c.times.front() || keys == 1) return value(0);
    // Past this return the time lies between the first and last key, so the search below finds
    // both a key k and a key k + 1. It relies on key times in ascending order: with keys at 0, 1
    // and 3, time 2 gives k = 1 and s = 0.5.
    if (time >= c.times.back()) return value(keys - 1);
    // The key at or before `time`, and the one after it.
    const std::size_t k =
        static_cast<std::size_t>(std::upper_bound(c.times.begin(), c.times.end(), time) - c.times.begin()) -
        1;
    const float t0 = c.times[k], t1 = c.times[k + 1];
    const float span = t1 - t0;
    const float s = span > 0.0f ? (time - t0) / span : 0.0f;
    switch (c.interpolation) {
        case ModelInterpolation::Step:
            return value(k);
        case ModelInterpolation::Linear:
            if (rotation) return AsVec(glm::normalize(glm::slerp(AsQuat(value(k)), AsQuat(value(k + 1)), s)));
            return glm::mix(value(k), value(k + 1), s);
        case ModelInterpolation::CubicSpline: {
            const glm::vec4 p0 = value(k), p1 = value(k + 1);
            // Tangents are rates per second, while the curve runs over s from 0 to 1, so both are
            // scaled by the seconds between the keys.
            const glm::vec4 m0 = span * c.values[k * 3 + 2];    // key k's out-tangent
            const glm::vec4 m1 = span * c.values[(k + 1) * 3];  // key k+1's in-tangent
            const float s2 = s * s, s3 = s2 * s;
            glm::vec4 v = (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 +
                          (s3 - s2) * m1;
            // The curve is summed per component and leaves the unit sphere between keys. A sum too
            // short to normalise becomes the identity rotation.
            if (rotation) {
                const float length = glm::length(v);
                v = length > 1e-8f ? v / length : glm::vec4(0, 0, 0, 1);
            }
            return v;
        }
    }
    return value(k);
}

// Each layer first gathers weighted sums per node, then mixes their averages into `pose`, which
// already holds the rest pose and the layers below. Layer order therefore matters, and a node that
// no clip animates keeps what it had.
void PoseSampler::Sample(const ModelData& model, std::span<const PoseLayer> layers,
                         std::vector<NodePose>& pose) {
    const std::size_t n = model.nodes.size();
    pose.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        pose[i] = {model.nodes[i].translation, model.nodes[i].rotation, model.nodes[i].scale};
    mSums.resize(n);
    mInMask.resize(n);
    for (const PoseLayer& layer : layers) {
        std::fill(mSums.begin(), mSums.end(), Sum{});
        bool any = false;
        for (const ClipWeight& clip : layer.clips) {
            if (clip.animation < 0 || static_cast<std::size_t>(clip.animation) >= model.animations.size() ||
                !(clip.weight > 0.0f))
                continue;
            const ModelAnimation& anim = model.animations[static_cast<std::size_t>(clip.animation)];
            const float t = ClipTime(anim, clip.time);
            const float w = std::min(clip.weight, 1.0f);
            for (const ModelChannel& c : anim.channels) {
                if (c.node < 0 || static_cast<std::size_t>(c.node) >= n) continue;
                Sum& sum = mSums[static_cast<std::size_t>(c.node)];
                const glm::vec4 v = SampleChannel(c, t);
                any = true;
                switch (c.path) {
                    case ModelPath::Translation:
                        sum.translation += w * glm::vec3(v);
                        sum.translationWeight += w;
                        break;
                    case ModelPath::Scale:
                        sum.scale += w * glm::vec3(v);
                        sum.scaleWeight += w;
                        break;
                    case ModelPath::Rotation: {
                        // Keep every quaternion on the side of what is summed so far (or of the pose below).
                        const glm::vec4 side = sum.rotationWeight > 0.0f
                                                   ? sum.rotation
                                                   : AsVec(pose[static_cast<std::size_t>(c.node)].rotation);
                        // q and -q are the same rotation, but summed with opposite signs they
                        // would cancel out. Negating the weight flips v to the nearer side, while
                        // rotationWeight still grows by the plain w.
                        sum.rotation += (glm::dot(side, v) < 0.0f ? -w : w) * v;
                        sum.rotationWeight += w;
                        break;
                    }
                }
            }
        }
        if (!any) continue;
        // A mask index outside the model counts as no mask, so such a layer reaches every node.
        const bool masked = layer.maskNode >= 0 && static_cast<std::size_t>(layer.maskNode) < n;
        if (masked)
            for (int i : model.order) {
                // Each mark is derived from the parent's, so `order` must list parents before
                // their children; otherwise a child would read a mark left by an earlier layer or
                // call.
                const int parent = model.nodes[static_cast<std::size_t>(i)].parent;
                mInMask[static_cast<std::size_t>(i)] =
                    i == layer.maskNode || (parent >= 0 && mInMask[static_cast<std::size_t>(parent)]);
            }
        for (std::size_t i = 0; i < n; ++i) {
            if (masked && !mInMask[i]) continue;
            const Sum& sum = mSums[i];
            NodePose& p = pose[i];
            // The sum is divided by its weight to get an average, and the weight then says how far
            // to move. Two clips at 0.25 each give their mean, applied half way; two at 1 give
            // their mean, applied fully.
            if (sum.translationWeight > 0.0f)
                p.translation = glm::mix(p.translation, sum.translation / sum.translationWeight,
                                         std::min(sum.translationWeight, 1.0f));
            if (sum.scaleWeight > 0.0f)
                p.scale = glm::mix(p.scale, sum.scale / sum.scaleWeight, std::min(sum.scaleWeight, 1.0f));
            // Rotations that nearly cancel leave no direction to normalise, so the node keeps the
            // rotation from below.
            if (sum.rotationWeight > 0.0f && glm::length(sum.rotation) > 1e-8f) {
                const glm::quat target = glm::normalize(AsQuat(sum.rotation));
                p.rotation =
                    glm::normalize(glm::slerp(p.rotation, target, std::min(sum.rotationWeight, 1.0f)));
            }
        }
    }
}

}  // namespace fd
