// The player character as the levels build it (mover, walking, sprinting, animation) on a floor.
#pragma once

#include <string>

#include "CharacterWorld.h"
#include "engine/media/ClipAnimation.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "game/characters/PlayerAnimationC.h"
#include "game/characters/PlayerInputControllerC.h"
#include "game/characters/PlayerMove.h"

namespace fd::test {

/// A 40 x 40 m static floor with its top at y = 0.
inline SceneObject& MakeFloor(CharacterWorld& w) {
    SceneObject& floor = w.Make("Floor", {0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    CharacterWorld::Activate(floor);
    return floor;
}

struct RigOptions {
    glm::vec3 feet{0, 0.02f, 0};
    bool animation = false;  ///< add PlayerAnimationC
    bool animatorMode = false;
};

/// Player object: CharacterMover, PlayerMove, PlayerInputControllerC, a StateAnimator, optionally
/// PlayerAnimationC; its model child carries a StateAnimator and a ClipAnimation with the five clips.
struct PlayerRig {
    PlayerRig(CharacterWorld& w, const RigOptions& options = {}) : world(w) {
        player = &w.Make("Player", options.feet);
        player->SetTag("Player");
        model = &w.Make("Model", {}, &player->GetTransform());
        modelAnimator = &model->AddComponent<StateAnimator>();
        clips = &model->AddComponent<ClipAnimation>();
        for (const char* name : {"idle", "walk", "run", "jump", "die"}) clips->clips.push_back({name, 1.0f});
        clips->clip = {"idle", 1.0f};
        CharacterWorld::Activate(*model);

        mover = &player->AddComponent<CharacterMover>();
        mover->SetRadius(0.4f);
        mover->SetHeight(1.8f);
        mover->SetCenter({0, 0.9f, 0});
        move = &player->AddComponent<PlayerMove>();
        input = &player->AddComponent<PlayerInputControllerC>();
        input->mainModel = model;
        animator = &player->AddComponent<StateAnimator>();
        if (options.animation) {
            animation = &player->AddComponent<PlayerAnimationC>();
            animation->b_Animator = options.animatorMode;
            animation->mainModel = model;
            animation->idle = {"idle", 1.0f};
            animation->walk = {"walk", 1.0f};
            animation->run = {"run", 1.0f};
            animation->jump = {"jump", 1.0f};
            animation->die = {"die", 1.0f};
        }
        CharacterWorld::Activate(*player);
    }
    Input& In() { return world.world.GetInput(); }
    glm::vec3 Feet() const { return player->GetTransform().Position(); }
    /// Steps until the mover reports ground (at most a second); false when it never does.
    bool Settle() {
        for (int i = 0; i < 60; ++i) {
            world.Step();
            if (mover->IsGrounded()) return true;
        }
        return false;
    }
    /// Presses a button for one frame (down this frame, up before the next).
    void Tap(InputButton button) {
        In().SetButton(button, true);
        world.Step();
        In().SetButton(button, false);
    }

    CharacterWorld& world;
    SceneObject* player = nullptr;
    SceneObject* model = nullptr;
    StateAnimator* modelAnimator = nullptr;
    ClipAnimation* clips = nullptr;
    CharacterMover* mover = nullptr;
    PlayerMove* move = nullptr;
    PlayerInputControllerC* input = nullptr;
    StateAnimator* animator = nullptr;
    PlayerAnimationC* animation = nullptr;
};

}  // namespace fd::test
