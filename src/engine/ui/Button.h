// A pressable widget: persistent click bindings from the scene, runtime listeners from code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerTarget.h"

namespace fd {

/// {"target": "#id", "call": "Type.Operation", "arg": 3} in a scene file.
struct ClickBinding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    int arg = 0;
    std::string call;  ///< "Type.Operation", for traces and messages
};

template <>
struct Codec<ClickBinding> {
    static std::string Read(const nlohmann::json& j, ClickBinding& v, LoadContext& c);
    static nlohmann::json Write(const ClickBinding& v);
    /// {"kind": "binding"}: the object above, "call" naming a type and operation of the table.
    static nlohmann::json Describe() { return {{"kind", "binding"}}; }
};

/// A pointer that goes down on the button clicks it when it lifts over the same button (sliding off
/// cancels), and the click is then accepted or refused as any click.
class Button : public Component, public PointerTarget {
public:
    FD_COMPONENT(Button)
    static void Describe(TypeInfo<Button>& t) {
        FD_FIELD(t, interactable);
        FD_FIELD(t, onClick);
    }

    /// A player's press: queued and delivered in the input phase of the next frame.
    void Click();
    /// Delivers a press now: refused (and traced so) unless the object is active, the button enabled
    /// and interactable, and no enabled CanvasGroup on its object or an ancestor is non-interactable;
    /// otherwise runs the persistent bindings, then the runtime listeners.
    bool Press();

    void AddListener(std::function<void()> listener) { mListeners.push_back(std::move(listener)); }
    /// Removes the runtime listeners; the scene's persistent bindings stay.
    void RemoveAllListeners() { mListeners.clear(); }
    size_t ListenerCount() const { return mListeners.size(); }

    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerUp(const PointerEvent&, bool over) override {
        if (over) Click();
    }

    bool interactable = true;
    std::vector<ClickBinding> onClick;

private:
    bool BlockedByGroup() const;

    std::vector<std::function<void()>> mListeners;
};

}  // namespace fd
