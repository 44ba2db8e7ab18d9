// A pressable widget: persistent click bindings from the scene, runtime listeners from code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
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
    static Result<void> Read(const nlohmann::json& j, ClickBinding& v, LoadContext& c);
    static nlohmann::json Write(const ClickBinding& v);
    /// {"kind": "binding"}: the object above, "call" naming a type and operation of the table.
    static nlohmann::json Describe() { return {{"kind", "binding"}}; }
};

/// A pointer that goes down on the button clicks it when it lifts over the same button (sliding off
/// cancels), and the click is then accepted or refused as any click. While a pointer holds it down
/// over it the button looks pressed (`pressedTint`, `pressedScale`); under the mouse it looks hovered
/// (`hoverTint`). An accepted press that plays no sound of its own (a behaviour's click sound) plays
/// `tapSound`, so every tap is heard once.
class Button : public Component, public PointerTarget {
public:
    FD_COMPONENT(Button)
    static void Describe(TypeInfo<Button>& t) {
        FD_FIELD(t, interactable);
        FD_FIELD(t, onClick);
        FD_FIELD(t, hoverTint);
        FD_FIELD(t, pressedTint);
        FD_FIELD(t, pressedScale);
        FD_FIELD(t, tapSound);
        FD_FIELD(t, tapVolume);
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

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerMove(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&, bool over) override;
    void OnPointerCancel() override { mDown = 0; }
    void OnPointerHover(bool over) override { mHovered = over; }
    /// Pressed while a pointer holds it over it and it would take the press; hovered under the mouse.
    PressLook LookNow() const override;
    void OnDisable() override;

    bool IsHeldDown() const { return mDown > 0 && mOver; }

    bool interactable = true;
    std::vector<ClickBinding> onClick;
    glm::vec4 hoverTint{1.12f, 1.12f, 1.12f, 1.0f};  ///< multiplied into the picture under the mouse
    glm::vec4 pressedTint{0.78f, 0.78f, 0.82f, 1.0f};  ///< and while held down
    float pressedScale = 0.93f;  ///< of the button and its label and icon while held [Limit: 0.5..1]
    AudioClip tapSound{"Tap", 0.0f};  ///< empty: the button is silent
    float tapVolume = 0.6f;  ///< 0..1, times the sound volume

private:
    bool BlockedByGroup() const;
    bool Takes() const;

    int mDown = 0;      // pointers holding it
    bool mOver = true;  // the last of them is over it
    bool mHovered = false;

    std::vector<std::function<void()>> mListeners;
};

}  // namespace fd
