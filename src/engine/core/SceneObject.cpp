// Activation rules: Awake once on first activation, OnEnable/OnDisable on every change.
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace fd {

SceneObject::SceneObject(World& world, std::string name)
    : mWorld(&world), mName(std::move(name)), mTransform(*this), mLife(std::make_shared<LifeBlock>()) {}

SceneObject::~SceneObject() {
    mLife->alive = false;
    for (auto& c : mComponents) c->mLife->alive = false;
}

std::string SceneObject::Path() const {
    std::string path = mName;
    for (const Transform* t = mTransform.Parent(); t; t = t->Parent()) path = t->Object().Name() + "/" + path;
    return path;
}

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    if (mLive && mWorld->GetTrace().Wants("active")) mWorld->GetTrace().Emit("active", {{"obj", Path()}, {"on", active}});
    const Transform* parent = mTransform.Parent();
    RefreshActive(parent ? parent->Object().ActiveInHierarchy() : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && mActiveSelf;
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    if (mLive) {
        // A snapshot: callbacks may add components to this object.
        std::vector<Component*> components;
        components.reserve(mComponents.size());
        for (auto& c : mComponents) components.push_back(c.get());
        for (Component* c : components) {
            if (!mActiveInHierarchy) break;  // a callback deactivated us again
            if (now) {
                if (!c->mAwoken) {
                    c->mAwoken = true;
                    mWorld->Guard(*c, "Awake", [&] { c->Awake(); });
                }
                if (c->mEnabled && !c->mEnableNotified && mActiveInHierarchy) mWorld->NotifyEnabled(*c);
            }
        }
        if (!now) {
            for (Component* c : components)
                if (c->mEnableNotified) mWorld->NotifyDisabled(*c);
            mWorld->NotifyDeactivated(*this);
        }
    }
    const std::vector<Transform*> children = mTransform.Children();
    for (Transform* child : children) child->Object().RefreshActive(mActiveInHierarchy);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.mObject = this;
    c.Type().LabelRefs(&c);
    mComponents.push_back(std::move(component));
    if (mLive) mWorld->OnComponentAttached(*this, c);
}

}  // namespace fd
