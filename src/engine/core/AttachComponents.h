// Components a scene holds back until part of it comes on: a level's own behaviour that belongs on a
// shared object (the level controller's) and must be there only when that level is the one played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace fd {

/// A component written in a scene file as any other is ({"type": .., "enabled": .., fields}), built
/// and checked when the scene loads (its references resolved against the scene's ids then), but on
/// no object yet. Empty once it has been attached.
struct HeldComponent {
    std::unique_ptr<Component> component;
};

template <>
struct Codec<HeldComponent> {
    static Result<void> Read(const nlohmann::json& j, HeldComponent& v, LoadContext& c);
    /// {"type": .., fields} as a scene file has it; null once attached.
    static nlohmann::json Write(const HeldComponent& v);
    static nlohmann::json Describe() { return {{"kind", "component"}}; }
};

/// When its own object first becomes active (its Awake), moves `components` onto `target` in their
/// order. There each wakes as a component added in code does: at once on an active object, else
/// when that object comes on. They move once; a scene loaded again brings its own fresh copies.
/// An absent `target` is a fault of the scene: logged, and nothing is attached.
class AttachComponents : public Component {
public:
    FD_COMPONENT(AttachComponents)
    static void Describe(TypeInfo<AttachComponents>& t) {
        FD_FIELD(t, target);
        FD_FIELD(t, components);
    }

    void Awake() override;

    Ref<SceneObject> target;
    std::vector<HeldComponent> components;
};

}  // namespace fd
