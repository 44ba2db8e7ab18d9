// The day's world (house, garden, street, market, park) loaded from its scene file: it loads cleanly,
// the navmesh bakes over all of it, and a person can walk between its named spots.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "app/App.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Model.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "support/TempDir.h"

namespace fd {
namespace {

struct WorldScene {
    WorldScene() {
        AppOptions options;
        options.firstScene = "WorldTest";
        options.dataDir = dir.path;
        Result<std::unique_ptr<App>> launched = App::Launch(options);
        EXPECT_TRUE(launched.Ok()) << launched.Error();
        if (launched) app = std::move(launched).Value();
    }
    World& GetWorld() { return app->GetWorld(); }
    glm::vec3 Spot(const std::string& name) {
        SceneObject* o = GetWorld().Find("Spots/" + name);
        if (!o) ADD_FAILURE() << "no spot " << name;
        return o ? o->GetTransform().Position() : glm::vec3(0.0f);
    }
    test::TempDir dir;
    std::unique_ptr<App> app;
};

float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// True when a model that loaded stands on the ground inside the box's footprint (the furniture's
/// model in the place of its box).
bool ShownByAModel(World& world, const BoxCollider& box) {
    const Transform& t = box.Object().GetTransform();
    const glm::vec3 half = t.LossyScale() * box.Size() * 0.5f;
    const glm::vec3 at = t.Position();
    bool shown = false;
    world.ForEachObject([&](SceneObject& o) {
        const Model* model = o.GetComponent<Model>();
        if (!model || !model->Data() || !o.ActiveInHierarchy()) return;
        const glm::vec3 p = o.GetTransform().Position();
        shown = shown || (std::abs(p.x - at.x) <= half.x && std::abs(p.z - at.z) <= half.z);
    });
    return shown;
}

TEST(WorldScene, LoadsWithoutWarningsAndEveryVisiblePieceHasAMeshOrAModel) {
    WorldScene w;
    ASSERT_TRUE(w.app);
    w.app->Frame(1.0f / 60.0f);
    for (const LogLine& line : w.GetWorld().GetLog().Lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;

    int solid = 0;
    int models = 0;
    w.GetWorld().ForEachObject([&](SceneObject& o) {
        if (const Model* model = o.GetComponent<Model>()) {
            ++models;
            EXPECT_NE(model->Data(), nullptr) << o.Path() << " shows no model";
        }
        if (auto* renderer = o.GetComponent<MeshRenderer>()) {
            auto* filter = o.GetComponent<MeshFilter>();
            ASSERT_NE(filter, nullptr) << o.Path();
            EXPECT_TRUE(filter->mesh && filter->mesh->TriangleCount() > 0) << o.Path() << " draws nothing";
            EXPECT_GT(renderer->color.w, 0.0f) << o.Path();
        }
        if (auto* box = o.GetComponent<BoxCollider>(); box && !box->IsTrigger()) {
            ++solid;
            EXPECT_TRUE(o.GetComponent<MeshRenderer>() || ShownByAModel(w.GetWorld(), *box))
                << o.Path() << " blocks but cannot be seen";
        }
    });
    EXPECT_GT(solid, 50) << "the house, street, market and park furniture all block";
    EXPECT_GT(models, 40) << "the furniture, the kids and the player are models";
}

TEST(WorldScene, NavmeshCoversTheWorldAndJoinsEverySpotToTheHouse) {
    WorldScene w;
    ASSERT_TRUE(w.app);
    const NavSystem* nav = NavSystem::Of(w.GetWorld());
    ASSERT_NE(nav, nullptr);
    const NavMesh* mesh = nav->Mesh();
    ASSERT_NE(mesh, nullptr) << "the world bakes";
    EXPECT_GT(mesh->TileCount(), 1) << "the world is wider than one tile";

    SceneObject* spots = w.GetWorld().Find("Spots");
    ASSERT_NE(spots, nullptr);
    ASSERT_GT(spots->GetTransform().ChildCount(), 30);
    const glm::vec3 start = w.Spot("house_start");
    for (Transform* child : spots->GetTransform().Children()) {
        SceneObject& spot = child->Object();
        SCOPED_TRACE(spot.Name());
        const glm::vec3 at = spot.GetTransform().Position();
        const std::optional<glm::vec3> snapped = mesh->ClosestPoint(at);
        ASSERT_TRUE(snapped.has_value()) << "not on the navmesh";
        EXPECT_LT(HorizontalDistance(*snapped, at), 0.05f) << "stands in or against something solid";
        const NavPath path = nav->FindPath(start, at);
        EXPECT_EQ(path.status, NavPathStatus::Complete);
    }
}

TEST(WorldScene, TheDaysWalksHouseToMarketToParkAreWalkable) {
    WorldScene w;
    ASSERT_TRUE(w.app);
    const NavSystem* nav = NavSystem::Of(w.GetWorld());
    ASSERT_NE(nav, nullptr);
    struct Leg {
        const char* from;
        const char* to;
        float detour;  // metres at least that the walls in between add to the straight line
    };
    const Leg legs[] = {
        {"kids_bed_1", "kitchen_table", 0.5f},  // through the kids' room door, the hall and the kitchen door
        {"house_start", "bus_stop", 3.0f},  // out of the front door, down the garden path, out at the gate
        {"bus_stop", "till", 5.0f},         // along the street, in at the market entrance, round the till
        {"market_shelf_1", "market_shelf_2", 3.0f},  // round the end of the shelf between them
        {"market_entrance", "pitch_centre", 0.0f},   // open ground
        {"race_start", "house_start", 10.0f},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(std::string(leg.from) + " -> " + leg.to);
        const glm::vec3 from = w.Spot(leg.from), to = w.Spot(leg.to);
        const NavPath path = nav->FindPath(from, to);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        EXPECT_LT(HorizontalDistance(path.corners.back(), to), 0.05f);
        float length = 0.0f;
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            length += glm::distance(path.corners[i - 1], path.corners[i]);
        EXPECT_GE(length, HorizontalDistance(from, to) + leg.detour - 0.01f);
    }
}

}  // namespace
}  // namespace fd
