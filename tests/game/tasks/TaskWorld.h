// The gameplay scene at level 0 with its task panel confirmed, and helpers that build household-task
// volumes and a walking player beside it, far from the level's own objects.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/media/StateAnimator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"
#include "support/GameFixture.h"
#include "support/Need.h"

namespace fd::test {

struct TaskWorld : GameFixture {
    TaskWorld() {
        dt = 0.02f;  // one physics step a frame
        StartLevel(0);
        Step();
        Press("Canvas/InfoBox/OKButton");
        Step();
        walker = &MakeWalker("Walker", "Player", cOutside);
    }

    static constexpr glm::vec3 cVolume{300.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 cOutside{300.0f, 0.0f, -10.0f};

    GameManager& Gm() { return *GameManager::Instance; }
    double Now() const { return world.GetTime().time; }

    /// An inactive object at `pos`; the caller adds components, then activates it.
    SceneObject& Make(const std::string& name, glm::vec3 pos = glm::vec3(0.0f), bool active = true) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(pos);
        o.SetActive(active);
        return o;
    }
    /// A trigger box of 2 m at `pos`, inactive until the caller has added its component.
    SceneObject& MakeVolume(const std::string& name, glm::vec3 pos = cVolume) {
        SceneObject& o = Make(name, pos, false);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetCenter({0, 1, 0});
        box.SetTrigger(true);
        return o;
    }
    /// A character with a mover and a state animator, tagged `tag`.
    SceneObject& MakeWalker(const std::string& name, const std::string& tag, glm::vec3 pos) {
        SceneObject& o = Make(name, pos, false);
        o.SetTag(tag);
        auto& mover = o.AddComponent<CharacterMover>();
        mover.SetRadius(0.4f);
        mover.SetHeight(1.8f);
        mover.SetCenter({0, 0.9f, 0});
        o.AddComponent<StateAnimator>();
        o.SetActive(true);
        return o;
    }
    /// Walks `who` with its mover from where it is to `to` over `frames` frames.
    void WalkTo(SceneObject& who, glm::vec3 to, int frames = 25) {
        const glm::vec3 from = who.GetTransform().Position();
        for (int i = 0; i < frames; ++i) {
            Need<CharacterMover>(who).Move((to - from) / static_cast<float>(frames));
            Step();
        }
    }
    /// The walker walks from 10 m away towards the volume at cVolume and stops on the frame whose
    /// physics step saw it enter a trigger; returns that frame's game time (-1 when it never did).
    double WalkIn() {
        walker->GetTransform().SetPosition(cOutside);
        Step();
        const size_t before = Enters();
        for (int i = 0; i < 40 && Enters() == before; ++i) {
            Need<CharacterMover>(*walker).Move({0, 0, 0.25f});
            Step();
        }
        return Enters() > before ? Now() : -1.0;
    }
    size_t Enters() {
        size_t n = 0;
        for (const auto& e : world.GetTrace().Of("trigger"))
            n += e["phase"] == "enter" && e["other"] == walker->Path();
        return n;
    }
    void WalkOut() { WalkTo(*walker, cOutside); }
    StateAnimator& Animator(SceneObject& o) { return Need<StateAnimator>(o); }
    /// True once the object is removed; the caller holds it by a Ref taken while it was alive.
    bool Gone(const Ref<SceneObject>& o) const { return !o; }

    SceneObject* walker = nullptr;
};

}  // namespace fd::test
