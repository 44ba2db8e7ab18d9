// What the player carries rides on their right hand's joint: in the day's own scene, played by the bot,
// every dumped frame of the walk with the thing in hand finds it at the "Hand.R" joint of that frame's
// pose, its CarryAlong offset away in the player's axes, while the walk moves that joint.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/core/Transform.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const std::string cPlayer = "Players/Mom";
const std::string cHand = cPlayer + "/Hips/Spine/Chest/UpperArm.R/LowerArm.R/Hand.R";

struct CarriedCase {
    int level;
    std::string item;  // under the player
    double from, to;   // the stretch of the bot's run to look at, in seconds
    int walking;       // at least this many of its frames (1/30 s apart) walk with the thing in hand
};

void PrintTo(const CarriedCase& c, std::ostream* os) {
    *os << "level " << c.level << " " << c.item;
}

glm::vec3 Vec(const json& a) {
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

std::string CaseName(const ::testing::TestParamInfo<CarriedCase>& info) {
    return "Level" + std::to_string(info.param.level) + info.param.item;
}

class CarriedRun : public ::testing::TestWithParam<CarriedCase> {};

TEST_P(CarriedRun, TheThingInHandIsAtTheHandJointOnEveryFrameOfTheWalk) {
    const CarriedCase& c = GetParam();
    const std::string item = cPlayer + "/" + c.item;
    test::TempDir dir{"fd_carried"};
    std::ostringstream script;
    for (double t = c.from; t < c.to; t += 1.0 / 30.0)
        for (const std::string& path : {cPlayer, cHand, item}) script << t << " dump " << path << "\n";
    test::WriteFile(dir.path / "run.script", script.str());
    RunEnvironment env;
    env.sceneDir = fs::path(FD_CONTENT_DIR) / "scenes";
    test::TracedRun run;
    run.Go({"--headless", "--autoplay", "--scene", "MainScene", "--set", "Level=" + std::to_string(c.level),
            "--script", (dir.path / "run.script").string(), "--seconds", std::to_string(c.to + 0.1),
            "--data-dir", (dir.path / "data").string(), "--trace", "-", "--trace-filter", "dump,log"},
           env);
    ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.err.str();
    const auto players = run.All({{"obj", cPlayer}});
    const auto hands = run.All({{"obj", cHand}});
    const auto items = run.All({{"obj", item}});
    ASSERT_EQ(players.size(), items.size());
    ASSERT_EQ(hands.size(), items.size());

    int walking = 0;
    float low = 1e9f, high = -1e9f;  // the hand's height over the player's feet while carrying
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!items[i]["active"].get<bool>()) continue;
        glm::vec3 offset{0.0f};
        for (const auto& comp : items[i]["components"])
            if (comp["type"] == "CarryAlong") offset = Vec(comp["fields"]["offset"]);
        const glm::vec3 body = Vec(players[i]["pos"]);
        const glm::quat turn = EulerToQuat(Vec(players[i]["rot"]));
        const glm::vec3 hand = Vec(hands[i]["pos"]);
        const glm::vec3 at = Vec(items[i]["pos"]);
        const glm::vec3 expected = hand + turn * offset;
        EXPECT_LT(glm::length(at - expected), 2e-3f)
            << "t=" << items[i]["t"] << " item " << items[i]["pos"] << " hand " << hands[i]["pos"];
        if (glm::length(body - Vec(players[i - 1]["pos"])) > 0.02f) {
            ++walking;
            low = std::min(low, hand.y - body.y);
            high = std::max(high, hand.y - body.y);
        }
    }
    EXPECT_GE(walking, c.walking) << "the bot should walk a while with it in hand";
    // The walk's stride bobs the body, and the hand (and so the thing) with it: no fixed spot would do.
    EXPECT_GT(high - low, 0.005f) << "the hand stayed at one height over the feet";
}

INSTANTIATE_TEST_SUITE_P(Levels, CarriedRun,
                         // The tray goes from the counter to the table a step away; the basket and the
                         // plates go across the house.
                         ::testing::Values(CarriedCase{1, "TrayInHand", 3.0, 8.0, 3},
                                           CarriedCase{3, "BasketInHand", 2.0, 20.0, 20},
                                           CarriedCase{18, "PlatesCarried", 3.0, 11.0, 30}),
                         CaseName);

}  // namespace
}  // namespace fd
