// A held-back component is read exactly as the scene loader reads one on an object, so a fault in it
// is a load error that names the field, never a surprise when the level starts.
#include "engine/core/AttachComponents.h"

#include "engine/core/SceneObject.h"

namespace fd {

std::string Codec<ComponentSpec>::Read(const nlohmann::json& j, ComponentSpec& v, LoadContext& c) {
    v.component.reset();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return "expected a component {\"type\": .., fields}, got " + j.dump();
    const auto typeName = j["type"].get<std::string>();
    const TypeInfoBase* type = TypeRegistry::Get().Find(typeName);
    if (!type) return "unknown component type '" + typeName + "'";
    std::unique_ptr<Component> comp = type->Create();
    if (!comp) return "component type '" + typeName + "' cannot be created from a scene";
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        if (key == "type" || key == "comment") continue;
        const std::string where = "component " + typeName + ": field '" + key + "'";
        if (key == "enabled") {
            if (!value.is_boolean()) return where + ": expected true or false";
            comp->SetEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        if (!field) return "component " + typeName + ": unknown field '" + key + "'";
        if (!field->loadable) return where + ": is set by the component itself, not by scene files";
        if (auto err = field->read(comp.get(), value, c); !err.empty()) return where + ": " + err;
    }
    type->LabelRefs(comp.get());
    v.component = std::move(comp);
    return {};
}

nlohmann::json Codec<ComponentSpec>::Write(const ComponentSpec& v) {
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
    std::vector<ComponentSpec> pending = std::move(components);
    components.clear();
    for (ComponentSpec& spec : pending)
        if (spec.component) onto.Attach(std::move(spec.component));
}

}  // namespace fd
