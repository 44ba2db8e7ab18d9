// Shows a model file on its object: the file's nodes become child objects of it (so a joint is a
// transform like any other: `dump Player/Hips/UpperLeg.L`), and the ClipAnimation and StateAnimator
// on the same object pose them from the file's clips.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/media/AnimationBlend.h"
#include "engine/media/ModelData.h"
#include "engine/media/PoseSampler.h"

namespace fd {

struct ModelTag {
    static constexpr const char* cAssetKind = "model";
};
/// A model by name: the file content/models/NAME.glb (see ModelLibrary).
using ModelFile = NamedAsset<ModelTag>;

class Model : public Component {
public:
    FD_COMPONENT(Model)
    static void Describe(TypeInfo<Model>& t) { FD_FIELD(t, file); }

    /// The model, from the world's ModelLibrary. When it cannot be had (no such file, a damaged one)
    /// the error is logged with this object's path and the object shows nothing. Then every node of
    /// the file becomes a child object (in the file's tree, at its rest pose), or takes over a child
    /// already there with the node's name, so a scene can hang a prop in a hand.
    void Awake() override;
    /// After every Update: when the clips of the ClipAnimation or StateAnimator on this object moved
    /// (only enabled ones on an active object count), samples them and sets the node objects' local
    /// poses. Nothing moves, nothing is sampled.
    void LateUpdate() override { Pose(); }
    /// What LateUpdate does, for a follower that runs before this object in the frame (something held
    /// in a hand) and must see this frame's pose: a second call in the same frame finds nothing moved.
    void Pose();

    /// Null until Awake, and when the model could not be had.
    const std::shared_ptr<const ModelData>& Data() const { return mData; }
    /// The object of node `index`, or null (out of range, destroyed).
    Transform* Node(int index) const;
    /// The node object named `name`, or null.
    Transform* Joint(std::string_view name) const;
    /// Every node's local-to-world matrix, by node index, from the node objects' poses (a node whose
    /// object is gone keeps its parent's).
    void WorldMatrices(std::vector<glm::mat4>& out) const;
    /// How many times the pose has been sampled (what "only when the clips moved" saves).
    std::uint64_t Samples() const { return mSamples; }

    ModelFile file;

private:
    void Sample();
    int AnimationIndex(std::string_view clip);
    std::shared_ptr<const ModelData> mData;
    std::vector<Ref<Transform>> mNodes;
    PoseSampler mSampler;
    std::vector<NodePose> mPose;
    std::vector<AnimationBlend> mBlends;
    std::vector<PoseLayer> mLayers;
    std::uint64_t mSeen[2] = {~0ull, ~0ull};  // the revisions last sampled: clips, states
    std::uint64_t mSamples = 0;
    std::set<std::string, std::less<>> mMissing;  // clips already reported missing
};

}  // namespace fd
