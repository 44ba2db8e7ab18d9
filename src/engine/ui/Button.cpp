// Clicks go through the world's input queue so they land at the same point of every frame.
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/InterfaceSound.h"
#include "engine/ui/CanvasGroup.h"

namespace fd {

// Resolves a scene's click bindings to component operations while loading, and runs them when a
// press is accepted. Pointer calls keep the hold and hover state that LookNow turns into a tint
// and scale. A release over the button goes through Click, which queues Press; Press asks Takes,
// then runs bindings, listeners and perhaps the tap sound. Read settles the type and operation
// before the target, because the target's component is searched for by that type.
Result<void> Codec<ClickBinding>::Read(const nlohmann::json& j, ClickBinding& v, LoadContext& c) {
    if (!j.is_object())
        return Fail("a click binding must be {\"target\": \"#id\", \"call\": \"Type.Operation\"}");
    for (auto& [key, _] : j.items())
        if (key != "target" && key != "call" && key != "arg")
            return Fail("unknown click binding key '" + key + "'");
    if (!j.contains("call") || !j["call"].is_string())
        return Fail("click binding needs \"call\": \"Type.Operation\"");
    v.call = j["call"].get<std::string>();
    // Split at the first dot: "Door.Open.Now" gives type "Door" and operation "Open.Now".
    const size_t dot = v.call.find('.');
    if (dot == std::string::npos) return Fail("click binding call '" + v.call + "' is not Type.Operation");
    const std::string typeName = v.call.substr(0, dot);
    const std::string opName = v.call.substr(dot + 1);
    // A context without a type table ends in the same error as an unknown name.
    const TypeInfoBase* type = c.types ? c.types->Find(typeName) : nullptr;
    if (!type) return Fail("click binding: unknown component type '" + typeName + "'");
    v.op = type->FindOp(opName);
    if (!v.op) return Fail("click binding: " + typeName + " has no operation '" + opName + "'");
    const bool hasArg = j.contains("arg");
    if (hasArg && !j["arg"].is_number_integer()) return Fail("click binding \"arg\" must be an integer");
    if (v.op->takesInt && !hasArg) return Fail("click binding: " + v.call + " takes an int \"arg\"");
    if (!v.op->takesInt && hasArg) return Fail("click binding: " + v.call + " takes no argument");
    // Reset first, so a binding object being reused does not keep an earlier argument.
    v.arg = 0;
    if (hasArg)
        if (auto read = Codec<int>::Read(j["arg"], v.arg, c); !read)
            return Fail("click binding \"arg\": " + read.Error());
    if (!j.contains("target")) return Fail("click binding needs a \"target\"");
    const Result<SceneObject*> resolved = ResolveObject(j["target"], c);
    if (!resolved) return Fail("click binding target: " + resolved.Error());
    SceneObject* target = resolved.Value();
    // A reference can resolve without error to no object, which a binding cannot use.
    if (!target) return Fail("click binding target must not be null");
    Component* comp = FindComponentOfType(*target, *type);
    if (!comp)
        return Fail("click binding target " + j["target"].get<std::string>() + " has no " + typeName +
                    " component");
    v.target = comp;
    return {};
}

nlohmann::json Codec<ClickBinding>::Write(const ClickBinding& v) {
    // A target that is gone is written as null. The argument is written only for an operation that
    // takes one, since Read refuses it on any other.
    nlohmann::json o = {{"call", v.call},
                        {"target", v.target ? RefToJson(&v.target->Object()) : nlohmann::json()}};
    if (v.op && v.op->takesInt) o["arg"] = v.arg;
    return o;
}

void Button::Click() {
    // Held by Ref, since the button may be destroyed before the queue runs; the press is then
    // dropped. Whether it is accepted is decided at delivery, not here.
    Ref<Button> self(this);
    GetWorld().QueueInput([self] {
        if (Button* b = self.Get()) b->Press();
    });
}

bool Button::BlockedByGroup() const {
    // A group switched off blocks every button under it, however deep: a menu behind a panel.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (const CanvasGroup* group : t->Object().GetComponents<CanvasGroup>())
            if (group->IsEnabled() && !group->interactable) return true;
    }
    return false;
}

void Button::OnPointerDown(const PointerEvent&) {
    ++mDown;
    mOver = true;
}

void Button::OnPointerMove(const PointerEvent& e) {
    // Without a painted rectangle the last answer stands.
    if (e.rect) mOver = e.rect->Contains(e.point);
}

void Button::OnPointerUp(const PointerEvent&, bool over) {
    // OnDisable and OnPointerCancel zero the count while other pointers may still be down. Their
    // later releases must not take it to -1, or the next press would count to 0 and not look held.
    mDown = std::max(mDown - 1, 0);
    if (over) Click();
}

void Button::OnDisable() {
    mDown = 0;
    mHovered = false;
}

bool Button::Takes() const {
    return IsActiveAndEnabled() && interactable && !BlockedByGroup();
}

PressLook Button::LookNow() const {
    if (!Takes()) return {};
    // Held wins over hovered. A pointer held but slid off gets the plain look, as hover also needs
    // mDown to be 0. A pressedScale of 0.3 is drawn as 0.5.
    if (IsHeldDown()) return {pressedTint, std::clamp(pressedScale, 0.5f, 1.0f)};
    if (mHovered && mDown == 0) return {hoverTint, 1.0f};
    return {};
}

bool Button::Press() {
    World& world = GetWorld();
    // Decided once, before anything runs, so a binding that disables the button does not stop the
    // bindings after it.
    const bool accepted = Takes();
    if (world.GetTrace().Wants("click"))
        world.GetTrace().Emit("click", {{"obj", Object().Path()}, {"accepted", accepted}});
    if (!accepted) return false;
    // Copies: a binding may load a scene or change these lists.
    const std::uint64_t soundsBefore = SoundsPlayed(world);
    const std::string path = Object().Path();
    const AudioClip tap = tapSound;
    const float tapAt = tapVolume;
    const auto bindings = onClick;
    for (const auto& b : bindings) {
        Component* target = b.target.Get();
        if (!target) {
            world.GetLog().Error(Object().Path() + " Button: click target of " + b.call + " is gone");
            // The remaining bindings still run and the press still counts as accepted.
            continue;
        }
        world.Guard(*target, b.op->name.c_str(), [&] { b.op->call(*target, b.arg); });
    }
    // Copied after the bindings have run, so a listener they add is called in this same press.
    const auto listeners = mListeners;
    for (const auto& l : listeners) world.Guard(*this, "onClick", l);
    // The tap is heard unless the press made a sound of its own. Played by path and copy: a binding
    // may have destroyed this button or loaded another scene.
    if (tap && SoundsPlayed(world) == soundsBefore) PlayInterfaceSound(world, path, tap, tapAt);
    return true;
}

}  // namespace fd
