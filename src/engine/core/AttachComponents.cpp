// A held-back component is read by the scene loader's own field reader, so a fault in it is a load
// error that names the field, never a surprise when the level starts.
#include "engine/core/AttachComponents.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"

namespace fd {

Result<void> Codec<HeldComponent>::Read(const nlohmann::json& j, HeldComponent& v, LoadContext& c) {
    v.component.reset();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return Fail("expected a component {\"type\": .., fields}, got " + ShownValue(j));
    const auto typeName = j["type"].get<std::string>();
    const TypeInfoBase* type = c.types ? c.types->Find(typeName) : nullptr;
    if (!type) return Fail("unknown component type '" + typeName + "'");
    std::unique_ptr<Component> comp = type->Create();
    if (!comp) return Fail("component type '" + typeName + "' cannot be created from a scene");
    if (auto read = ReadComponentFields(*comp, j, c); !read) return read;
    v.component = std::move(comp);
    return {};
}

nlohmann::json Codec<HeldComponent>::Write(const HeldComponent& v) {
    if (!v.component) return nullptr;
    const TypeInfoBase& type = v.component->Type();
    nlohmann::json o = {{"type", type.Name()}};
    if (!v.component->IsEnabled()) o["enabled"] = false;
    for (const FieldInfo& f : type.Fields())
        if (f.loadable) o[f.name] = f.write(v.component.get());
    return o;
}

void AttachComponents::Awake() {
    SceneObject& onto = *target;
    // Moved out first: an attached component's Awake may activate more of the scene, this one included.
    std::vector<HeldComponent> pending = std::move(components);
    components.clear();
    for (HeldComponent& held : pending)
        if (held.component) onto.Attach(std::move(held.component));
}

}  // namespace fd
