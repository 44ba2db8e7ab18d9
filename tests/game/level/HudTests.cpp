// The game canvas in the real gameplay scene, as the frame's draw list shows it: the controls where they
// act, the help for what the player is doing, the action button's word, captioned score and timer, and
// every open panel over whatever it covers with no control left under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextLabel.h"
#include "engine/view/FrameView.h"
#include "game/level/GameManager.h"
#include "game/tasks/DirectionCheckpoint.h"
#include "game/tasks/PickCheckPoint.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

constexpr glm::ivec2 cScreen{1280, 720};

bool Under(const SceneObject* o, const SceneObject& root) {
    for (const Transform* t = o ? &o->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->Object() == &root) return true;
    return false;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    const glm::vec2 aMax = a.min + a.size, bMax = b.min + b.size;
    return a.min.x < bMax.x && b.min.x < aMax.x && a.min.y < bMax.y && b.min.y < aMax.y;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y &&
           inner.min.x + inner.size.x <= outer.min.x + outer.size.x &&
           inner.min.y + inner.size.y <= outer.min.y + outer.size.y;
}

struct Hud : GameFixture {
    explicit Hud(int level) {
        StartLevel(level);
        Step();
        Press("Canvas/InfoBox/OKButton");
        Step();
    }
    FrameView View() { return BuildFrameView(world, cScreen); }
    /// Whether anything of the object at `path` (or under it) is painted this frame.
    bool Drawn(const std::string& path) {
        const FrameView view = View();
        const SceneObject& o = Obj(path);
        return std::any_of(view.widgets.begin(), view.widgets.end(),
                           [&](const WidgetDraw& w) { return Under(w.object, o); });
    }
    void GetIntoTheCar() {
        Comp<DirectionCheckpoint>("Levels/Level05/GetIn").f_CarEnter();
        StepSeconds(1.2);
    }
};

TEST(HudControls, HornPedalsAndTheCarsResetOnlyInTheCarTheJoystickOnlyOnFoot) {
    Hud f(5);
    EXPECT_TRUE(f.Drawn("Canvas/Joystick"));
    EXPECT_TRUE(f.Drawn("Canvas/ButonsCanvas/PauseButton"));
    EXPECT_TRUE(f.Drawn("Canvas/ButonsCanvas/HelpButton"));
    EXPECT_FALSE(f.Drawn("Canvas/DriveCanvas/Pedals/HornButton")) << "no horn on foot";
    EXPECT_FALSE(f.Drawn("Canvas/DriveCanvas/Pedals/Accelerator"));
    EXPECT_FALSE(f.Drawn("Canvas/ButonsCanvas/EatingButton")) << "eating is no step of this level";

    f.GetIntoTheCar();
    for (const char* path : {"Canvas/DriveCanvas/Pedals/HornButton", "Canvas/DriveCanvas/Pedals/ResetCarButton",
                             "Canvas/DriveCanvas/Pedals/Accelerator", "Canvas/DriveCanvas/Pedals/Speedometer",
                             "Canvas/ButonsCanvas/PauseButton", "Canvas/ButonsCanvas/HelpButton"})
        EXPECT_TRUE(f.Drawn(path)) << path;
    EXPECT_FALSE(f.Drawn("Canvas/Joystick"));
    EXPECT_FALSE(f.Drawn("Canvas/GetInButton")) << "the get-in button shows only beside the car";
    EXPECT_FALSE(f.Drawn("Canvas/ButonsCanvas/EatingButton"));
}

TEST(HudControls, TheEatingButtonShowsOnlyWhileTheSnackIsTheLitStep) {
    Hud f(8);
    EXPECT_FALSE(f.Drawn("Canvas/ButonsCanvas/EatingButton"));
    f.Obj("Levels/Level08/Snack").SetActive(true);  // the bags are on the counter: the snack is lit
    f.Step();
    EXPECT_TRUE(f.Drawn("Canvas/ButonsCanvas/EatingButton"));
    f.world.Destroy(f.Obj("Levels/Level08/Snack"));  // eaten
    f.Step(2);
    EXPECT_FALSE(f.Drawn("Canvas/ButonsCanvas/EatingButton"));
}

TEST(HudControls, HelpShowsTheWalkingHelpOnFootAndTheDrivingHelpInTheCarEachHoldingTimeStill) {
    Hud f(5);
    f.Press("Canvas/ButonsCanvas/HelpButton");
    f.Step();
    EXPECT_TRUE(f.Active("Canvas/WalkHelpPanel"));
    EXPECT_FALSE(f.Active("Canvas/DriveControlsPopup"));
    EXPECT_EQ(f.world.GetTime().timeScale, 0.0f);
    EXPECT_FALSE(f.Drawn("Canvas/Joystick")) << "the stick under the help panel goes";
    f.Press("Canvas/WalkHelpPanel/CloseButton");
    f.Step();
    EXPECT_FALSE(f.Active("Canvas/WalkHelpPanel"));
    EXPECT_EQ(f.world.GetTime().timeScale, 1.0f);
    EXPECT_TRUE(f.Drawn("Canvas/Joystick"));

    f.GetIntoTheCar();
    f.Press("Canvas/ButonsCanvas/HelpButton");
    f.Step();
    EXPECT_TRUE(f.Active("Canvas/DriveControlsPopup"));
    EXPECT_FALSE(f.Active("Canvas/WalkHelpPanel"));
    EXPECT_EQ(f.world.GetTime().timeScale, 0.0f);
}

TEST(HudControls, TheActionButtonSaysWhatItDoesAtEachStep) {
    struct Case {
        int level;
        const char* step;
        const char* word;
    };
    const Case cases[] = {
        {1, "Levels/Level01/TrayPickUp", "Pick up"},
        {1, "Levels/Level01/TrayOnTable", "Put down"},
        {3, "Levels/Level03/BasketDown", "Put down"},
        {6, "Levels/Level06/Shelf1", "Pick up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Hud f(c.level);
        SceneObject& step = f.Obj(c.step);
        step.SetActive(true);
        f.Step();
        // The player walks in: placed in the step's volume, the physics step reports the entry.
        f.Obj("Players/Mom").GetTransform().SetPosition(step.GetTransform().Position());
        f.Step(3);
        ASSERT_TRUE(f.Active("Canvas/StepButton"));
        EXPECT_EQ(f.Comp<TextLabel>("Canvas/StepButton/Label").Text(), c.word);
        EXPECT_TRUE(f.Drawn("Canvas/StepButton/Label"));
    }
}

TEST(HudLabels, ScoreAndTimerAreCaptioned) {
    Hud f(9);
    EXPECT_EQ(f.Comp<TextLabel>("Canvas/ScoreBadge/Caption").Text(), "Score");
    EXPECT_TRUE(f.Drawn("Canvas/ScoreBadge/Caption"));
    EXPECT_EQ(f.Comp<TextLabel>("Canvas/TimerText/Caption").Text(), "Time left");
    EXPECT_TRUE(f.Drawn("Canvas/TimerText/Caption")) << "level 9 is timed";
    Hud g(8);
    EXPECT_FALSE(g.Drawn("Canvas/TimerText")) << "and level 8 is not";
}

TEST(HudLabels, EveryDialogueLineOfTheDayNamesItsSpeaker) {
    GameFixture f;
    f.Load("MainScene");
    const std::set<std::string> speakers = {"Mum", "Ben", "Lily", "Kids", "Cashier", "Anna", "Guest"};
    int lines = 0;
    f.world.ForEachObject([&](SceneObject& o) {
        for (const auto* talk : o.GetComponents<PickCheckPoint>())
            for (const auto& line : talk->dialogue) {
                ++lines;
                const std::string& text = line.DialogueStatment;
                const auto colon = text.find(": ");
                EXPECT_TRUE(colon != std::string::npos && speakers.count(text.substr(0, colon)))
                    << o.Path() << ": \"" << text << "\"";
            }
    });
    EXPECT_GT(lines, 20);
}

// The moments a panel opens during play. For each, every open panel is painted over all else it
// overlaps (the ads' stand-in card aside, which lies over everything), and no control outside it
// (a button, a stick, a pedal, the look area) is half under it.
struct PanelMoment {
    const char* name;
    int level;
    bool inCar;
    std::vector<const char*> open;  // what is opened, in turn, by its own operation or object
    std::vector<const char*> panels;
    std::vector<const char*> alsoOfThePanel = {};  // the panel's own buttons placed beside it in the scene
};

void PrintTo(const PanelMoment& m, std::ostream* os) {
    *os << m.name;
}

class OpenPanels : public ::testing::TestWithParam<PanelMoment> {};

TEST_P(OpenPanels, LieOverWhatTheyCoverAndNoControlIsLeftUnderThem) {
    const PanelMoment& m = GetParam();
    Hud f(m.level);
    if (m.inCar) f.GetIntoTheCar();
    GameManager& gm = *GameManager::Instance.In(f.world);
    for (const std::string open : m.open) {
        if (open == "Pause") gm.Pause();
        else if (open == "SkipWindow") gm.SkipWindow();
        else if (open == "ShowFailedBox") gm.ShowFailedBox();
        else if (open == "Help") f.Press("Canvas/ButonsCanvas/HelpButton");
        else f.Obj(open).SetActive(true);
        f.Step();
    }
    // A panel that was closed goes on being drawn while it shrinks out; the picture is read after.
    f.StepSeconds(0.3);
    const FrameView view = f.View();
    const SceneObject& ads = f.Obj("AdManager/AdScreen");
    for (std::size_t i = 0; i < m.panels.size(); ++i) {
        const SceneObject& panel = f.Obj(m.panels[i]);
        auto at = std::find_if(view.widgets.begin(), view.widgets.end(),
                               [&](const WidgetDraw& w) { return w.object == &panel; });
        ASSERT_NE(at, view.widgets.end()) << m.panels[i] << " is not painted";
        for (auto w = view.widgets.begin(); w != view.widgets.end(); ++w) {
            if (Under(w->object, panel) || Under(w->object, ads) || !Overlap(w->rect, at->rect)) continue;
            bool own = false;
            for (const char* p : m.alsoOfThePanel) own |= Under(w->object, f.Obj(p));
            if (own) continue;
            // A panel opened after this one lies over it.
            bool later = false;
            for (std::size_t j = i + 1; j < m.panels.size(); ++j) later |= Under(w->object, f.Obj(m.panels[j]));
            if (later) continue;
            EXPECT_LT(w, at) << w->object->Path() << " is painted over " << m.panels[i];
            // A control wholly under the panel neither shows nor takes a press (the panel takes them);
            // one that sticks out from under it would.
            EXPECT_TRUE(FindPointerTarget(w->object) == nullptr || Inside(w->rect, at->rect))
                << w->object->Path() << " is a control half under " << m.panels[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hud, OpenPanels,
    ::testing::Values(
        PanelMoment{"DialogueOnFoot", 0, false, {"Canvas/DialoguePanel"}, {"Canvas/DialoguePanel"}},
        PanelMoment{"WalkingHelp", 0, false, {"Help"}, {"Canvas/WalkHelpPanel"}},
        PanelMoment{"PauseOnFoot", 0, false, {"Pause"}, {"Canvas/PauseBox"}},
        PanelMoment{"FailureThenSkipOffer", 9, false, {"ShowFailedBox", "SkipWindow"}, {"Canvas/SkipBox"}},
        PanelMoment{"DrivingHelp", 5, true, {"Help"}, {"Canvas/DriveControlsPopup"},
                    {"Canvas/ControlsButton0", "Canvas/ControlsButton1", "Canvas/ControlsButton2"}},
        PanelMoment{"PauseInTheCar", 5, true, {"Pause"}, {"Canvas/PauseBox"}},
        PanelMoment{"TheLevelsOwnTalkBoxThenPause", 19, false, {"Levels/Level19/LevelCanvas/TalkBox", "Pause"},
                    {"Levels/Level19/LevelCanvas/TalkBox", "Canvas/PauseBox"}}),
    [](const ::testing::TestParamInfo<PanelMoment>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fd::test
