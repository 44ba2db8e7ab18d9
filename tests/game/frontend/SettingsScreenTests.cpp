// The settings screen of the main menu: each option changes in the store at once, held to its range,
// and is shown as it changes; a progress reset asks first and keeps the options.
#include <gtest/gtest.h>

#include "engine/store/Options.h"
#include "engine/ui/TextLabel.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

/// The main menu, 7.5 s in, with the settings screen opened from its button.
struct Settings : GameFixture {
    // The step after the press gives the opened screen a frame to put the current values into its
    // labels.
    Settings() {
        Load("MainMenu");
        StepSeconds(7.5);
        Press("MainCanvas/SettingsButton");
        Step();
    }
    // The row name is the label's name without its ending: "Music" reads
    // "SettingsCanvas/MusicValue".
    std::string Shown(const std::string& row) { return Comp<TextLabel>("SettingsCanvas/" + row + "Value").text; }
};

TEST(SettingsScreen, EachButtonChangesItsOptionWithinItsRangeAndTheScreenShowsIt) {
    struct Case {
        const char* button;
        int presses;
        const options::Option* option;
        int stored;
        const char* row;
        const char* shown;
    };
    // A press on MusicDown takes off 10: two leave 50 here and one leaves 60 in the last test, so
    // the start is 70 and twenty presses would pass zero if the value were not held at 0. Look
    // stops at 25 and 300. Shadows start on and Fullscreen off, as a single press turns each
    // round.
    const Case cases[] = {
        {"MusicDown", 2, &options::cMusicVolume, 50, "Music", "50%"},
        {"MusicDown", 20, &options::cMusicVolume, 0, "Music", "0%"},
        {"SoundUp", 3, &options::cSoundVolume, 100, "Sound", "100%"},
        {"LookUp", 20, &options::cLookSensitivity, 300, "Look", "300%"},
        {"LookDown", 20, &options::cLookSensitivity, 25, "Look", "25%"},
        {"ScaleDown", 1, &options::cResolutionScale, 75, "Scale", "75%"},
        {"ShadowsSwitch", 1, &options::cShadows, 0, "Shadows", "Off"},
        {"ShadowsSwitch", 2, &options::cShadows, 1, "Shadows", "On"},
        {"FullscreenSwitch", 1, &options::cFullscreen, 1, "Fullscreen", "On"},
    };
    for (const Case& c : cases) {
        Settings s;
        ASSERT_TRUE(s.Active("SettingsCanvas"));
        // No frame runs between the presses, so each has to build on the value the one before it
        // stored.
        for (int i = 0; i < c.presses; ++i) s.Press(std::string("SettingsCanvas/") + c.button);
        s.Step();
        EXPECT_EQ(s.store.GetInt(c.option->key), c.stored) << c.button << " x" << c.presses;
        EXPECT_EQ(s.Shown(c.row), c.shown) << c.button << " x" << c.presses;
    }
}

TEST(SettingsScreen, AStoredValueOutOfRangeIsShownHeldToItAndBackCloses) {
    Settings s;
    // Writing to the store directly goes past the limits the buttons keep. The screen reads the
    // value again on the next frame and has to hold what it shows to 100.
    s.store.SetInt(options::cMusicVolume.key, 5000);
    s.Step();
    EXPECT_EQ(s.Shown("Music"), "100%");
    s.Press("SettingsCanvas/BackButton");
    s.Step();
    EXPECT_FALSE(s.Active("SettingsCanvas"));
}

TEST(SettingsScreen, ResetProgressAsksThenDeletesTheProgressButKeepsTheOptions) {
    Settings s;
    s.store.SetInt("SavedLevel", 9);
    s.store.SetInt("TotalScore", 4500);
    // Moves the volume off its starting value, so that the last check can tell a kept option from
    // one put back to its default.
    s.Press("SettingsCanvas/MusicDown");
    s.Press("SettingsCanvas/ResetProgressButton");
    s.Step();
    EXPECT_TRUE(s.Active("SettingsCanvas/SettingsResetConfirm"));
    s.Press("SettingsCanvas/SettingsResetConfirm/NoButton");
    s.Step();
    EXPECT_EQ(s.store.GetInt("SavedLevel"), 9);
    s.Press("SettingsCanvas/ResetProgressButton");
    s.Press("SettingsCanvas/SettingsResetConfirm/YesButton");
    s.Step();
    EXPECT_FALSE(s.Active("SettingsCanvas/SettingsResetConfirm"));
    EXPECT_FALSE(s.store.HasKey("SavedLevel"));
    EXPECT_FALSE(s.store.HasKey("TotalScore"));
    EXPECT_EQ(s.store.GetInt(options::cMusicVolume.key), 60) << "the player's options are not progress";
}

}  // namespace
}  // namespace fd::test
