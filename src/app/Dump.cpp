// Object dumps for traces. Rounded so a float's last bits do not make two runs' traces differ.
#include "app/Dump.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ImageWidget.h"

namespace fd {

namespace {

double Round(float v) {
    const double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

nlohmann::json Vec(const glm::vec3& v) {
    return nlohmann::json::array({Round(v.x), Round(v.y), Round(v.z)});
}

nlohmann::json Angles(const glm::vec3& euler) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) {
        double d = Round(euler[i]);
        if (d >= 360.0) d -= 360.0;  // 359.99999 rounds up to a full turn
        a.push_back(d);
    }
    return a;
}

/// Floats inside a field's value rounded like positions, so dumps compare equal across builds.
nlohmann::json RoundNumbers(nlohmann::json value) {
    if (value.is_number_float()) return Round(value.get<float>());
    if (value.is_array() || value.is_object())
        for (auto& element : value) element = RoundNumbers(element);
    return value;
}

}  // namespace

nlohmann::json BuildDump(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        nlohmann::json entry = {{"type", c->Type().Name()}, {"enabled", c->IsEnabled()}};
        // Bars are images whose fill is their state.
        if (const auto* image = dynamic_cast<const ImageWidget*>(c.get()))
            entry["fillAmount"] = Round(image->fillAmount);
        // The fields a scene can set, as a scene file writes them: what a step changed shows here
        // (a body's constraints, a car's engine-sound range).
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& f : c->Type().Fields())
            if (f.loadable && f.write && !(f.atDefault && f.atDefault(c.get())))
                fields[f.name] = RoundNumbers(f.write(c.get()));
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    return {{"obj", object.Path()},
            {"active", object.ActiveInHierarchy()},
            {"activeSelf", object.ActiveSelf()},
            {"pos", Vec(t.Position())},
            {"rot", Angles(t.EulerAngles())},
            {"scale", Vec(t.LossyScale())},
            {"components", components}};
}

}  // namespace fd
