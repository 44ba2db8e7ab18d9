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

}  // namespace

nlohmann::json BuildDump(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        nlohmann::json entry = {{"type", c->Type().Name()}, {"enabled", c->IsEnabled()}};
        // Bars are images whose fill is their state.
        if (const auto* image = dynamic_cast<const ImageWidget*>(c.get()))
            entry["fillAmount"] = Round(image->fillAmount);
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
