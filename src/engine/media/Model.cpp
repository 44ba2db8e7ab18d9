// A model's nodes as child objects, posed from the animation components beside it. Sampling waits for
// LateUpdate so it sees every Play and cross-fade of the frame's Update.
#include "engine/media/Model.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/media/ClipAnimation.h"
#include "engine/media/ModelLibrary.h"
#include "engine/media/StateAnimator.h"

namespace fd {

// mData stays null on each early return, and the other methods read that as "no model". It is set
// once the load has succeeded, before any node object is made.
void Model::Awake() {
    if (!file) return;
    ModelLibrary* library = GetWorld().GetSystem<ModelLibrary>();
    if (!library) {
        GetWorld().GetLog().Error(Object().Path() + " Model: the world has no model library");
        return;
    }
    const ModelLoad& load = library->Get(GetWorld(), file.name);
    if (!load) {
        GetWorld().GetLog().Error(Object().Path() + " Model '" + file.name + "': " + load.Error());
        return;
    }
    mData = load.Value();
    const ModelData& m = *mData;
    // One slot for each node of the file, empty to begin with, so a node's index in the file is
    // also its index here.
    mNodes.assign(m.nodes.size(), Ref<Transform>());
    // The order puts parents before children, so a parent's slot is already filled when its child
    // looks it up.
    for (int i : m.order) {
        const ModelNode& node = m.nodes[static_cast<std::size_t>(i)];
        Transform* parent =
            node.parent < 0 ? &GetTransform() : mNodes[static_cast<std::size_t>(node.parent)].Get();
        if (!parent) continue;
        // An unnamed node 5 is looked for, and created, as "Node 5". Joint searches the file's own
        // names, so the made-up name means nothing to it.
        const std::string name = node.name.empty() ? "Node " + std::to_string(i) : node.name;
        Transform* at = nullptr;
        for (Transform* child : parent->Children())
            if (child->Object().Name() == name) {
                at = child;
                break;
            }
        if (!at) at = &GetWorld().CreateObject(name, parent).GetTransform();
        // A child that was already there is moved to the rest pose too; its own local transform is
        // overwritten.
        at->SetLocalPosition(node.translation);
        at->SetLocalRotation(node.rotation);
        at->SetLocalScale(node.scale);
        mNodes[static_cast<std::size_t>(i)] = at;
    }
}

Transform* Model::Node(int index) const {
    // A failed FindNode gives -1, which ends here as null, so Joint needs no check of its own.
    if (index < 0 || static_cast<std::size_t>(index) >= mNodes.size()) return nullptr;
    return mNodes[static_cast<std::size_t>(index)].Get();
}

Transform* Model::Joint(std::string_view name) const {
    return mData ? Node(mData->FindNode(name)) : nullptr;
}

void Model::WorldMatrices(std::vector<glm::mat4>& out) const {
    if (!mData) {
        out.clear();
        return;
    }
    const ModelData& m = *mData;
    out.resize(m.nodes.size());
    const glm::mat4 base = GetTransform().LocalToWorldMatrix();
    for (int i : m.order) {
        const int parent = m.nodes[static_cast<std::size_t>(i)].parent;
        // The resize came before the loop, so this reference into `out` stays valid, and the
        // parent's matrix is already this call's.
        const glm::mat4& above = parent < 0 ? base : out[static_cast<std::size_t>(parent)];
        const Transform* t = Node(i);
        out[static_cast<std::size_t>(i)] = t ? above * t->LocalMatrix() : above;
    }
}

int Model::AnimationIndex(std::string_view clip) {
    const int index = mData->FindAnimation(clip);
    // The insert succeeds the first time a name is seen, so a missing clip is logged once, not at
    // every sample.
    if (index < 0 && mMissing.insert(std::string(clip)).second)
        GetWorld().GetLog().Warning(Object().Path() + " Model '" + file.name + "' has no clip '" +
                                    std::string(clip) + "'");
    return index;
}

void Model::Pose() {
    if (!mData) return;
    const ClipAnimation* clips = GetComponent<ClipAnimation>();
    const StateAnimator* states = GetComponent<StateAnimator>();
    if (clips && !clips->IsActiveAndEnabled()) clips = nullptr;
    if (states && !states->IsActiveAndEnabled()) states = nullptr;
    // Without a live animator the pose stays as it was: a switched-off animator holds its pose.
    if (!clips && !states) return;
    // The value for an absent animator differs from the starting value of mSeen. With clips at
    // revision 7 and no states the first call samples and the second returns early; switching off
    // one of two animators changes its slot and samples again.
    const std::uint64_t seen[2] = {clips ? clips->Revision() : ~0ull - 1,
                                   states ? states->Revision() : ~0ull - 1};
    if (seen[0] == mSeen[0] && seen[1] == mSeen[1]) return;
    mSeen[0] = seen[0];
    mSeen[1] = seen[1];
    mBlends.clear();
    if (clips) clips->Blend(mBlends);
    if (states) states->Blend(mBlends);
    Sample();
}

void Model::Sample() {
    // Equal layers must lie side by side, because the loop opens a new PoseLayer at each change of
    // number: 0, 1, 0 becomes 0, 0, 1 and gives two layers. Stability keeps clips ahead of states
    // within a layer.
    std::stable_sort(mBlends.begin(), mBlends.end(),
                     [](const AnimationBlend& a, const AnimationBlend& b) { return a.layer < b.layer; });
    mLayers.clear();
    int layer = 0;
    for (std::size_t i = 0; i < mBlends.size(); ++i) {
        const AnimationBlend& b = mBlends[i];
        // The test for i == 0 is needed because a first blend on layer 0 equals the starting value
        // of `layer`.
        if (i == 0 || b.layer != layer) {
            layer = b.layer;
            PoseLayer next;
            // The mask is taken from the first blend of a layer; masks on its later blends are not
            // read.
            if (!b.mask.empty()) {
                next.maskNode = mData->FindNode(b.mask);
                if (next.maskNode < 0 && mMissing.insert("joint " + std::string(b.mask)).second)
                    GetWorld().GetLog().Warning(Object().Path() + " Model '" + file.name +
                                                "' has no joint '" + std::string(b.mask) +
                                                "' to keep layer " + std::to_string(layer) + " to");
            }
            mLayers.push_back(std::move(next));
        }
        mLayers.back().clips.push_back({AnimationIndex(b.clip), b.time, b.weight});
    }
    mSampler.Sample(*mData, mLayers, mPose);
    ++mSamples;
    for (std::size_t i = 0; i < mPose.size() && i < mNodes.size(); ++i) {
        // A node whose object was destroyed is passed over, and the rest are still posed.
        Transform* t = mNodes[i].Get();
        if (!t) continue;
        t->SetLocalPosition(mPose[i].translation);
        t->SetLocalRotation(mPose[i].rotation);
        t->SetLocalScale(mPose[i].scale);
    }
}

}  // namespace fd
