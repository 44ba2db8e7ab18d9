// Level start in the real gameplay scene: which level root, task text, staging, score, back key.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/media/AudioSource.h"
#include "engine/media/ModelLibrary.h"
#include "engine/ui/TextLabel.h"
#include "game/level/CuScene.h"
#include "game/level/GameManager.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

// Starts levels of the real gameplay scene through GameFixture and compares what is active,
// placed, written and played with what is expected. One table of rows drives a parameterised test
// that builds a new fixture for its row, so no state passes from one level to the next. The single
// tests cover what a row cannot express: an empty store, a level number past the table, two worlds
// side by side, a leftover time scale, the order of the controller's components and the back key.
// Stored values go in before the scene is loaded, because the start reads them.
struct LevelRow {
    int level;
    const char* task;
    int carPosition;  // -1: the car is not staged
    std::vector<int> bags;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is reported as "level 7"
// and not as raw bytes.
void PrintTo(const LevelRow& row, std::ostream* os) {
    *os << "level " << row.level;
}

// Rows run from 0 to 19 without a gap. The task text is compared character for character, so the
// leading space of level 1 is part of the expectation.
const std::vector<LevelRow>& Rows() {
    static const std::vector<LevelRow> rows = {
        {0, "Good Morning!Go to the other room and wake up the kids", -1, {}},
        {1, " Go to the Kitchen and make breakfast for kids", -1, {}},
        {2, "See off the kids to bus and Clean the House", -1, {2, 3}},
        {3, "Pick the Laundry Basket and Clothes and take them to Washing Machine", -1, {}},
        {4, "Put Clothes in Washing Machine and Water the Plants", -1, {}},
        {5, "Take Your Car and Go to Shopping", 0, {}},
        {6, "Buy the groceries for home and kids", -1, {}},
        {7, "Take Your Shopping bag and Come Back Home", 1, {0, 1}},
        {8, "Take your Bags in and have some refreshment", -1, {0, 1}},
        {9, "Prepare a lunch for kids before they get back from school", -1, {}},
        {10, "Get some food for kids and Help them in HomeWork", -1, {}},
        {11, "Door Bell is ringing see who's out there", -1, {}},
        {12, "Kids are waiting outside. Go and take them to park.", 4, {}},
        {13, "Go to kids and see what they are upto.", -1, {}},
        {14, "Enjoy and Play Football with kids.", -1, {}},
        {15, "Cheer up kids for healthy activity.", -1, {}},
        {16, "Take your kids back to home.", 5, {}},
        {17, "Celebrate a house party.", -1, {}},
        {18, "Clean the mess after house party.", -1, {}},
        {19, "Ask kids about there day and clean the kitchen mess.", -1, {}},
    };
    return rows;
}

// Holds for 0 to 9 only; 10 would give the character after '9'.
char Digit(int i) {
    return static_cast<char>('0' + i);
}
std::string Two(int i) {
    // Scene objects carry two-digit numbers: 7 becomes "07" and 12 becomes "12". The range is 0 to
    // 99, since each half goes through Digit.
    return std::string(1, Digit(i / 10)) + Digit(i % 10);
}

class EveryLevel : public ::testing::TestWithParam<LevelRow> {};

TEST_P(EveryLevel, StartsWithItsRootTaskTextAndStaging) {
    const LevelRow& row = GetParam();
    GameFixture f;
    f.StartLevel(row.level);
    // All twenty roots are looked at, so a second root left on fails as surely as the right one
    // left off.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(f.Active("Levels/Level" + Two(i)), i == row.level) << "level root " << i;
    // The text must be in place even where a cut scene still keeps the panel closed.
    EXPECT_EQ(f.Comp<TextLabel>("Canvas/InfoBox/InfoText").Text(), row.task);
    // A level that opens with a cut scene opens its task panel when the cut scene ends.
    const bool cutScene = !f.Obj("GameController").GetComponents<CuScene>().empty();
    EXPECT_EQ(f.Active("Canvas/InfoBox"), !cutScene);
    for (const char* hidden :
         {"Canvas/ButonsCanvas", "Canvas/Joystick", "Canvas/TrackPad", "Canvas/SprintButton"})
        EXPECT_FALSE(f.Active(hidden)) << hidden;

    const Transform& player = f.Obj("Players/Mom").GetTransform();
    const Transform& spawn = f.Obj("SpawnPoints/Spawn" + Two(row.level)).GetTransform();
    EXPECT_LT(glm::length(player.Position() - spawn.Position()), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.99999 allows a difference of about half a degree.
    EXPECT_GT(std::abs(glm::dot(player.Rotation(), spawn.Rotation())), 0.99999f);

    const Transform& car = f.Obj("Car").GetTransform();
    // Position 0 is a real place (level 5 uses it), so the test is for zero or more and not for a
    // true value.
    EXPECT_EQ(f.Active("Car"), row.carPosition >= 0);
    if (row.carPosition >= 0) {
        const Transform& at =
            f.Obj("CarPositions/CarPosition" + std::string(1, Digit(row.carPosition))).GetTransform();
        EXPECT_LT(glm::length(car.Position() - at.Position()), 1e-4f);
        EXPECT_GT(std::abs(glm::dot(car.Rotation(), at.Rotation())), 0.99999f);
    }
    // Checks the bags that must be off as well: level 2 lists {2, 3}, so bags 0 and 1 have to be
    // inactive.
    for (int b = 0; b < 4; ++b) {
        const bool expected = std::find(row.bags.begin(), row.bags.end(), b) != row.bags.end();
        EXPECT_EQ(f.Active("HandBags/HandBag" + std::string(1, Digit(b))), expected) << "bag " << b;
    }
    EXPECT_EQ(f.Active("EnvObjects/EnvObject2"), row.level == 0);

    // Only the door-bell level plays a sound when it starts.
    const auto& sounds = f.Comp<AudioSource>("GameController").History();
    if (row.level == 11) {
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip.name, "DoorBell");
        EXPECT_FLOAT_EQ(sounds[0].volume, 1.0f);
    } else {
        EXPECT_TRUE(sounds.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(Rows()),
                         [](const auto& p) { return "Level" + Two(p.param.level); });

// Load is used in place of StartLevel so that no level number is written first; a store without
// one has to read as level 0.
TEST(LevelStart, EmptyStorePlaysLevelZeroWithScoreZero) {
    GameFixture f;
    f.Load("MainScene");
    EXPECT_TRUE(f.Active("Levels/Level00"));
    EXPECT_EQ(f.Comp<TextLabel>("Canvas/ScoreText").Text(), "0");
    EXPECT_EQ(GameManager::Instance->ID, 0);
}

TEST(LevelStart, TwoWorldsInOneProcessEachHaveTheirOwnController) {
    GameFixture game;
    game.StartLevel(3);
    GameFixture audit;  // a scene looked at beside the game
    audit.StartLevel(12);
    GameManager& first = *GameManager::Instance.In(game.world);
    // In(world) names the world outright, while the arrow form follows whichever world ran last,
    // which is the audit world at this point.
    GameManager& second = *GameManager::Instance.In(audit.world);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.ID, 3);
    EXPECT_EQ(second.ID, 12);
    EXPECT_EQ(&first.GetWorld(), &game.world);
    // Running the first world again hands the short form back to it, so the ID goes from 12 to 3.
    game.Step();
    EXPECT_EQ(GameManager::Instance->ID, 3) << "the world that ran last answers the short form";
}

// 20 is the number stored once level 19 has been won, so the scene has to bear a level that has no
// root.
TEST(LevelStart, LevelTwentyPlaysNothingAndLeavesTheSceneAsItWas) {
    GameFixture f;
    f.store.SetInt("TotalScore", 9500);
    f.StartLevel(20);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(f.Active("Levels/Level" + Two(i)));
    // "Task" is the text the scene itself gives the label, still there because no task was written
    // over it.
    EXPECT_EQ(f.Comp<TextLabel>("Canvas/InfoBox/InfoText").Text(), "Task");
    EXPECT_LT(glm::length(f.Obj("Players/Mom").GetTransform().Position()), 1e-6f);
    EXPECT_FALSE(f.Active("Car"));
    // The score is filled in from the store even though no level is staged.
    EXPECT_EQ(f.Comp<TextLabel>("Canvas/ScoreText").Text(), "9500");
}

TEST(LevelStart, OnlyTheFirstCharacterIsShownAndTheOutdoorChoiceIsRead) {
    GameFixture f;
    // "Level1" is a key of its own beside "Level": it feeds OutdoorChoice and does not pick the
    // level.
    f.store.SetInt("Level1", 4);
    f.Load("MainScene");
    EXPECT_TRUE(f.Active("Players/Mom"));
    EXPECT_FALSE(f.Active("Players/Dad"));
    EXPECT_EQ(&GameManager::Instance->Player->Object(), &f.Obj("Players/Mom"));
    EXPECT_EQ(GameManager::Instance->OutdoorChoice(), 4);
}

TEST(LevelStart, TheSceneStartsAtNormalSpeedWhateverTheLastOneLeft) {
    GameFixture f;
    // The world's time scale outlives a scene, so a scene left while frozen would otherwise hand
    // its 0 to the next one.
    f.world.SetTimeScale(0.0f);
    f.Load("MainScene");
    EXPECT_EQ(f.world.GetTime().timeScale, 1.0f);
}

/// The gameplay scene with the controller's components in the given order, written to `dir`.
void WriteMainSceneWithControllerOrder(const std::filesystem::path& dir,
                                       const std::vector<std::string>& order) {
    auto scene = nlohmann::json::parse(
        ReadFile(std::filesystem::path(FD_CONTENT_DIR) / "scenes/MainScene.scene.json"));
    bool found = false;
    for (auto& object : scene["objects"]) {
        if (object["name"] != "GameController") continue;
        auto& components = object["components"];
        // A type missing from the order gets the rank order.size(), behind the listed ones, and
        // the stable sort keeps such types in their original sequence. With {"PlayerActive",
        // "GameManager"} the ranks are 0 and 1, and the rest share 2.
        std::stable_sort(components.begin(), components.end(), [&](const auto& a, const auto& b) {
            auto rank = [&](const nlohmann::json& c) {
                return std::find(order.begin(), order.end(), c["type"].get<std::string>()) - order.begin();
            };
            return rank(a) < rank(b);
        });
        found = true;
    }
    // Without this check a renamed controller would leave the copy unsorted and the order test
    // would prove nothing.
    ASSERT_TRUE(found) << "no GameController in MainScene";
    WriteFile(dir / "MainScene.scene.json", scene.dump());
}

TEST(LevelStart, StagesAndOpensTheTaskPanelWhicheverOfPlayerActiveAndGameManagerComesFirst) {
    const std::vector<std::vector<std::string>> orders = {
        {"PlayerActive", "GameManager"},
        {"GameManager", "PlayerActive"},
        {"GameManager", "CLProgress", "TriggerScript", "AudioSource", "PlayerActive"},
    };
    for (const auto& order : orders) {
        const std::string name =
            order.front() + " first, PlayerActive at " +
            std::to_string(std::find(order.begin(), order.end(), "PlayerActive") - order.begin());
        TempDir dir("fd_controller_order");
        WriteMainSceneWithControllerOrder(dir.path, order);
        GameFixture f;
        // Has to come before StartLevel, which then loads the reordered copy under the usual scene
        // name.
        f.world.SetSceneDir(dir.path);
        // the scene's models are still the game's, not beside the copied scene
        f.world.GetSystem<ModelLibrary>()->SetFolder(std::filesystem::path(FD_CONTENT_DIR) / "models");
        f.StartLevel(3);
        EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0) << name;
        EXPECT_TRUE(f.Active("Levels/Level03")) << name;
        EXPECT_TRUE(f.Active("Canvas/InfoBox")) << name;
        EXPECT_EQ(f.Comp<TextLabel>("Canvas/InfoBox/InfoText").Text(),
                  "Pick the Laundry Basket and Clothes and take them to Washing Machine")
            << name;
        // An assertion and not an expectation, because the next line dereferences both pointers.
        ASSERT_TRUE(GameManager::Instance && GameManager::Instance->Player) << name;
        EXPECT_EQ(&GameManager::Instance->Player->Object(), &f.Obj("Players/Mom")) << name;
        const glm::vec3 spawn = f.Obj("SpawnPoints/Spawn03").GetTransform().Position();
        EXPECT_LT(glm::length(f.Obj("Players/Mom").GetTransform().Position() - spawn), 1e-4f) << name;
        EXPECT_FALSE(f.Active("Players/Dad")) << name;
    }
}

TEST(BackKey, OpensThePausePanelOnceAndDoesNothingElse) {
    GameFixture f;
    f.StartLevel(3);
    f.Press("Canvas/InfoBox/OKButton");
    f.Step();
    // Drops what the start and the OK press traced, so the counts below belong to the back key.
    f.world.GetTrace().Clear();
    // The key stays down for all ten frames; reacting to the held state would open the panel again
    // and again.
    f.world.GetInput().SetButton(InputButton::Back, true);
    f.Step(10);
    EXPECT_TRUE(f.Active("Canvas/PauseBox"));
    int opened = 0;
    for (const auto& e : f.world.GetTrace().Of("active"))
        if (e["obj"] == "Canvas/PauseBox" && e["on"] == true) ++opened;
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(f.world.GetTrace().Of("audio").empty()) << "the back key plays no click";
    EXPECT_TRUE(f.Active("Canvas/ButonsCanvas")) << "the controls stay on screen";
}

}  // namespace
}  // namespace fd::test
