// The walking camera in every level of the gameplay scene: with the player standing at the level's
// start and at each of its steps, the camera swept all round them and from below to high above is
// never inside a wall or a piece of furniture, and always has a clear view of the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/characters/RPGCamera.h"
#include "game/level/GameManager.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

/// A solid box of the level geometry, in its own space: world to local, and the half size around its centre.
struct StaticBox {
    const SceneObject* object;
    glm::mat4 toLocal;
    glm::vec3 centre;
    glm::vec3 half;

    glm::vec3 Local(glm::vec3 p) const { return glm::vec3(toLocal * glm::vec4(p, 1.0f)) - centre; }
    /// Inside by more than `tolerance` metres along every axis (in world metres for unscaled axes).
    bool Contains(glm::vec3 p) const {
        const glm::vec3 q = glm::abs(Local(p));
        return q.x < half.x && q.y < half.y && q.z < half.z;
    }
    /// The segment a..b crosses the box (slab test in its own space).
    bool Crosses(glm::vec3 a, glm::vec3 b) const {
        const glm::vec3 p = Local(a), d = Local(b) - p;
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-8f) {
                if (std::abs(p[i]) >= half[i]) return false;
                continue;
            }
            float t0 = (-half[i] - p[i]) / d[i], t1 = (half[i] - p[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
            if (lo > hi) return false;
        }
        return true;
    }
};

/// Every solid, unmoving box collider active in the scene (walls, furniture, the ground, ceilings).
std::vector<StaticBox> LevelGeometry(World& world) {
    std::vector<StaticBox> boxes;
    world.ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        const BoxCollider* box = o.GetComponent<BoxCollider>();
        if (!box || !box->IsEnabled() || box->IsTrigger() || o.GetComponent<RigidBody>()) return;
        for (const auto& c : o.Components())
            if (c->MovesItsObject()) return;
        boxes.push_back({&o, o.GetTransform().WorldToLocalMatrix(), box->Center(), 0.5f * box->Size()});
    });
    return boxes;
}

/// Where the player stands to be seen: the level's start and every step (a trigger volume directly
/// under the level's root), lit or not.
std::vector<glm::vec3> Stands(GameFixture& f, int level, const Transform& player) {
    std::vector<glm::vec3> at{player.Position()};
    char root[32];
    std::snprintf(root, sizeof root, "Levels/Level%02d", level);
    for (Transform* child : f.Obj(root).GetTransform().Children()) {
        const BoxCollider* box = child->Object().GetComponent<BoxCollider>();
        if (box && box->IsTrigger()) at.push_back({child->Position().x, 0.0f, child->Position().z});
    }
    return at;
}

class WalkingCamera : public ::testing::TestWithParam<int> {};

TEST_P(WalkingCamera, SweptRoundThePlayerAtTheStartAndEachStepItIsNeverInAWallAndAlwaysSeesThem) {
    const int level = GetParam();
    GameFixture f;
    f.StartLevel(level);
    f.Step(3);
    GameManager& gm = *GameManager::Instance;
    ASSERT_TRUE(gm.MoveCamera && gm.Player);
    RPGCamera& camera = f.Comp<RPGCamera>(gm.MoveCamera->Object().Path());
    Transform& player = *gm.Player;
    // The rooms' geometry, without the player's own collider (a moving one).
    const std::vector<StaticBox> geometry = LevelGeometry(f.world);
    ASSERT_GT(geometry.size(), 50u);

    int views = 0;
    for (const glm::vec3& stand : Stands(f, level, player)) {
        player.SetPosition(stand);
        camera.LateUpdate();  // put there, the camera starts again behind them; then it is swept round
        for (float yaw = 0.0f; yaw < 360.0f; yaw += 30.0f) {
            for (float pitch : {camera.yMinLimit, 20.0f, camera.yMaxLimit}) {
                camera.SetAngles(yaw, pitch);
                camera.LateUpdate();
                ++views;
                const glm::vec3 eye = camera.GetTransform().Position();
                const glm::vec3 look =
                    player.Position() + glm::vec3(-camera.targetSide, camera.targetHeight, 0);
                const std::string where = "standing at (" + std::to_string(stand.x) + ", " +
                                          std::to_string(stand.z) + "), yaw " + std::to_string(yaw) +
                                          ", pitch " + std::to_string(pitch);
                for (const StaticBox& box : geometry) {
                    ASSERT_FALSE(box.Contains(eye))
                        << "the camera is inside " << box.object->Path() << ", " << where;
                    ASSERT_FALSE(box.Crosses(eye, look))
                        << box.object->Path() << " hides the player from the camera, " << where;
                }
                // The player fills the middle of the picture: the camera looks their way.
                const glm::vec3 forward = camera.GetTransform().Forward();
                ASSERT_GT(glm::dot(forward, glm::normalize(look - eye + forward * 1e-3f)), 0.9f) << where;
            }
        }
    }
    EXPECT_GE(views, 36);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, WalkingCamera, ::testing::Range(0, 20),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace fd::test
