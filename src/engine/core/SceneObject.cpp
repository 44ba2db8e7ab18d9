// Activation rules: Awake once on first activation, OnEnable/OnDisable on every change.
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace fd {

// Brings each object's cached active state in line with its own flag and its ancestors', and tells
// the world what changed. SetActive hands over to RefreshActive, which has CollectActiveChanges
// update the flags down the subtree before any callback runs. Until mLive is set, toggling or
// attaching changes data only and starts no callbacks.
SceneObject::SceneObject(World& world, std::string name)
    : mWorld(&world), mName(std::move(name)), mTransform(*this), mLife(LifeBlock::Make()) {}

SceneObject::~SceneObject() {
    mLife->alive = false;  // its components' too: they share it
}

std::string SceneObject::Path() const {
    std::string path = mName;
    for (const Transform* t = mTransform.Parent(); t; t = t->Parent()) path = t->Object().Name() + "/" + path;
    return path;
}

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    if (mLive && mWorld->GetTrace().Wants("active"))
        mWorld->GetTrace().Emit("active", {{"obj", Path()}, {"on", active}});
    const Transform* parent = mTransform.Parent();
    RefreshActive(parent ? parent->Object().ActiveInHierarchy() : true);
}

void SceneObject::CollectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && mActiveSelf;
    // An unchanged state ends the descent, since children depend on this node only through it.
    // Switching on a child of an inactive parent gives false && true = false, so nothing is
    // collected.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    changed.push_back(this);
    for (Transform* child : mTransform.Children()) child->Object().CollectActiveChanges(now, changed);
}

void SceneObject::RefreshActive(bool parentActive) {
    // The whole subtree's flags first, as a scene load does, so an Awake sees its children's state;
    // then the callbacks, parents before children.
    std::vector<SceneObject*> changed;
    CollectActiveChanges(parentActive, changed);
    if (!mLive || changed.empty()) return;
    // Held as Refs because a callback may destroy objects further down the list; those read as
    // null and are skipped.
    const std::vector<Ref<SceneObject>> refs(changed.begin(), changed.end());
    for (const auto& ref : refs) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        if (o->mActiveInHierarchy) {
            mWorld->ActivateComponents(*o);
        } else {
            // A snapshot: callbacks may add components to the object.
            std::vector<Component*> components;
            components.reserve(o->mComponents.size());
            for (auto& c : o->mComponents) components.push_back(c.get());
            for (Component* c : components)
                if (c->mEnableNotified) mWorld->NotifyDisabled(*c);
            mWorld->NotifyDeactivated(*o);
        }
    }
}

void SceneObject::SetName(std::string name) {
    mName = std::move(name);
    mWorld->NoteStructureChange();
}

void SceneObject::SetTag(std::string tag) {
    mTag = std::move(tag);
    mWorld->NoteStructureChange();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.mObject = this;
    c.mWorld = mWorld;
    c.Type().LabelRefs(&c);
    // Taken before push_back, so it is the component's own position: 0 for the first.
    c.mIndexOnObject = static_cast<std::uint32_t>(mComponents.size());
    const PhaseRunInfo run = c.PhaseRun();
    c.mRunId = run.id;
    c.mSkipPhases |= run.skips;
    mComponents.push_back(std::move(component));
    // Comes last: the world may run Awake here, and the component must already be linked and
    // listed.
    if (mLive) mWorld->OnComponentAttached(*this, c);
}

}  // namespace fd
