// A level step for the autoplay fixtures (tests and benches): the shape of the game's step
// components, without any one chore, so the bot can be tried on chains of steps of our own.
#pragma once

#include <string>
#include <vector>

#include "engine/core/InputActionNames.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/GameTypes.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"

namespace fd::test {

/// A step of the fixtures' chains, as the level steps work: the player (or the car) coming in lights
/// the next step's marker and the step removes its own object. It may also bring up the driving
/// controls and hide the player (as getting into the car does), start the level-success sequence (as a last
/// step does) or fail the level (as a hazard does). With an `ActionButton` it shows that button on entry and
/// is done when the button's click runs `Act`; with `byButton` it is done when the input `button` goes
/// down while the player stays in.
class FixtureStep : public Component {
public:
    FD_COMPONENT(FixtureStep)
    static void Describe(TypeInfo<FixtureStep>& t) {
        FD_FIELD(t, NextParticle);
        FD_FIELD(t, tag);
        FD_FIELD(t, ShowCanvas);
        FD_FIELD(t, Success);
        FD_FIELD(t, ActionButton);
        FD_FIELD(t, Fail);
        FD_FIELD(t, stays);
        FD_FIELD(t, Hide);
        FD_FIELD(t, lines);
        FD_FIELD(t, Label);
        FD_FIELD(t, byButton);
        FD_FIELD(t, button);
        FD_OP(t, Act);
    }
    void OnTriggerEnter(Collider& other) override {
        if (!other.Object().CompareTag(tag)) return;
        if (ActionButton) {
            ActionButton->SetActive(true);
            if (Label && !lines.empty()) {
                Label->SetText(lines.front());
                mLine = 1;
            }
            return;
        }
        if (!byButton) Act();
    }
    void OnTriggerStay(Collider& other) override {
        if (byButton && other.Object().CompareTag(tag) && GetWorld().GetInput().GetButtonDown(button)) Act();
    }
    void Act() {
        if (Label && mLine < lines.size()) {
            Label->SetText(lines[mLine++]);  // the dialogue goes on
            return;
        }
        if (NextParticle) NextParticle->SetActive(true);
        if (ShowCanvas) ShowCanvas->SetEnabled(true);
        if (Hide) Hide->SetActive(false);
        if (Success) Success->StayinParking();
        if (Fail) Fail->ShowFailedBox();
        if (ActionButton) ActionButton->SetActive(false);
        if (!stays) GetWorld().Destroy(Object());
    }
    Ref<SceneObject> NextParticle;
    std::string tag = "Player";
    Ref<Canvas> ShowCanvas;
    Ref<TriggerScript> Success;
    Ref<SceneObject> ActionButton;
    Ref<GameManager> Fail;
    Ref<SceneObject> Hide;  ///< switched off (the player, as getting into the car hides it)
    bool stays = false;
    std::vector<std::string> lines;  ///< said one a press on `Label` before the step is done
    Ref<TextLabel> Label;

private:
    std::size_t mLine = 0;  ///< done, it stays lit (as a checkpoint that only turns the player does)
    bool byButton = false;
    InputButton button = InputButton::Eating;
};

/// The game's types and FixtureStep, built once: the table for a world whose fixture scenes use it.
inline const TypeRegistry& FixtureStepTypes() {
    static const TypeRegistry types = [] {
        TypeRegistry r = GameTypes();
        r.Register<FixtureStep>();
        return r;
    }();
    return types;
}

}  // namespace fd::test
