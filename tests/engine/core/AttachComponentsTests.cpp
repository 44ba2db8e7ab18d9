// Components held back in a scene file until part of the scene comes on: built and checked at load,
// moved onto their target when their holder's object first becomes active, and woken there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/AttachComponents.h"
#include "support/Need.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

/// A controller that carries nothing of its own, and a level (inactive, as a level not yet played)
/// holding a Recorder for it.
constexpr const char* cScene = R"({"objects":[
  {"id":"ctrl","name":"Controller","active":%CTRL%},
  {"id":"peer","name":"Peer","components":[{"type":"Recorder","label":"peer"}]},
  {"name":"Level","active":false,"children":[
    {"name":"Setup","components":[{"type":"AttachComponents","target":%TARGET%,"components":[
      {"type":"Recorder","label":"held","number":7,"peer":"#peer"}]}]}]}
]})";

// Loads the scene while being constructed and keeps the outcome in error, so a test checks that
// before it relies on any object.
struct Held : WorldFixture {
    explicit Held(bool controllerActive = true, const std::string& target = "\"#ctrl\"") {
        std::string text = cScene;
        // The counts are the lengths of the placeholders, 6 for %CTRL% and 8 for %TARGET%, and
        // must change with them. The target is replaced as a whole JSON value: the default brings
        // its own quotes, while null goes in bare.
        text.replace(text.find("%CTRL%"), 6, controllerActive ? "true" : "false");
        text.replace(text.find("%TARGET%"), 8, target);
        error = LoadText(text);
    }
    std::string LoadText(const std::string& text) {
        // The running test's name is part of the directory, so tests with different names do not
        // overwrite each other's scene. A parameterized test's name contains a slash, which
        // create_directories turns into a nested directory.
        const auto dir =
            std::filesystem::path(::testing::TempDir()) /
            ("fd_attach_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        const auto file = dir / "Held.scene.json";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the load reads it.
        std::ofstream(file) << text;
        return world.LoadSceneFile(file, "Held").Error();
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* o = world.Find(path);
        // Throwing ends the test with the missing path named, where a null would be dereferenced
        // by the caller.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    AttachComponents& Holder() { return Need<AttachComponents>(Find("Level/Setup")); }
    std::string error;
};

TEST(AttachComponents, TheHeldComponentIsBuiltAtLoadAndJoinsItsTargetAwakeWhenTheHolderComesOn) {
    Held f;
    ASSERT_EQ(f.error, "");
    ASSERT_EQ(f.Holder().components.size(), 1u);
    // This pointer is kept across the move: comparing it with the controller's component later
    // shows that the very same object was moved, not a copy built in its place.
    auto* held = dynamic_cast<Recorder*>(f.Holder().components[0].component.get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->number, 7);
    EXPECT_EQ(held->peer.Get(), f.Find("Peer").GetComponent<Recorder>()) << "its references resolved at load";
    // The journal is not part of the scene text, so it is set by hand, and before the level comes
    // on, or the Awake would go unrecorded.
    held->journal = &f.journal;

    f.Step(3);
    EXPECT_EQ(f.Find("Controller").GetComponent<Recorder>(), nullptr) << "not there while its level is off";
    EXPECT_TRUE(f.journal.lines.empty());

    // No frame runs between this switch and the next checks: the move and the Awake happen inside
    // SetActive, while Start waits for the step below.
    f.Find("Level").SetActive(true);
    EXPECT_EQ(f.Find("Controller").GetComponent<Recorder>(), held);
    EXPECT_EQ(f.journal.Count("held.Awake"), 1) << "woken at once on its active target";
    EXPECT_TRUE(f.Holder().components.empty());
    f.Step();
    EXPECT_EQ(f.journal.Count("held.Start"), 1);

    // The holder comes on a second time with an empty list. The controller stayed active
    // throughout, so its recorder has no reason to wake again.
    f.Find("Level").SetActive(false);
    f.Find("Level").SetActive(true);
    f.Step();
    EXPECT_EQ(f.Find("Controller").GetComponents<Recorder>().size(), 1u) << "moved once";
    EXPECT_EQ(f.journal.Count("held.Awake"), 1);
}

TEST(AttachComponents, OnAnInactiveTargetItWakesWhenTheTargetComesOn) {
    // Here the controller is loaded inactive, which separates the two effects: the level coming on
    // attaches the component, and only the controller coming on wakes it.
    Held f(false);
    ASSERT_EQ(f.error, "");
    auto* held = dynamic_cast<Recorder*>(f.Holder().components[0].component.get());
    ASSERT_NE(held, nullptr);
    held->journal = &f.journal;
    f.Find("Level").SetActive(true);
    EXPECT_EQ(f.Find("Controller").GetComponent<Recorder>(), held);
    EXPECT_EQ(f.journal.Count("held.Awake"), 0);
    f.Find("Controller").SetActive(true);
    EXPECT_EQ(f.journal.Count("held.Awake"), 1);
}

TEST(AttachComponents, WithoutATargetTheFaultIsLoggedAndNothingIsAttached) {
    // The bare null becomes the target's JSON value. The scene still loads without error; the
    // missing target is reported only when the holder comes on, as one error in the world's log.
    Held f(true, "null");
    ASSERT_EQ(f.error, "");
    f.Find("Level").SetActive(true);
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(f.Find("Controller").GetComponent<Recorder>(), nullptr);
}

// The text in what becomes the end of the test's name, so it keeps to letters, digits and
// underscores; component is spliced into the scene as JSON.
struct BadHeld {
    const char* what;
    const char* component;
    const char* mustMention;
};

class AttachComponentsErrors : public ::testing::TestWithParam<BadHeld> {};

TEST_P(AttachComponentsErrors, AFaultInAHeldComponentRefusesTheSceneNamingTheField) {
    // The fixture has already loaded its good scene; the faulty text then goes through the same
    // world and overwrites the same file, as the test name is unchanged.
    Held f;
    const std::string text = std::string(R"({"objects":[{"id":"ctrl","name":"Controller"},
      {"name":"Level","components":[{"type":"AttachComponents","target":"#ctrl","components":[)") +
                             GetParam().component + "]}]}]}";
    const std::string err = f.LoadText(text);
    // The message leads from the outside in: object, component, field, then the position in the
    // held list, which is [0] because each case holds a single component. What follows is the
    // case's own fault.
    EXPECT_NE(err.find("object 'Level': component AttachComponents: field 'components': [0]: "),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(GetParam().mustMention), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachComponentsErrors,
                         ::testing::Values(BadHeld{"unknown_type", R"({"type":"Nope"})",
                                                   "unknown component type 'Nope'"},
                                           BadHeld{"unknown_field", R"({"type":"Recorder","nope":1})",
                                                   "component Recorder: unknown field 'nope'"},
                                           BadHeld{"unknown_id", R"({"type":"Recorder","other":"#zz"})",
                                                   "component Recorder: field 'other': unknown id '#zz'"},
                                           BadHeld{"wrong_value", R"({"type":"Recorder","number":"x"})",
                                                   "field 'number': expected an integer"},
                                           BadHeld{"no_type", R"({"number":1})", "expected a component"}),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace fd::test
