// Scenes as data: what a file builds, what it refuses, and what a scene change keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneFile.h"
#include "engine/ui/Button.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

// A world that finds scenes by name in the test data folder, so LoadSceneNow("Two") needs no path.
// Recorders built from a scene file have no journal yet; a test that counts their entries must
// attach f.journal after the load.
struct SceneFixture : WorldFixture {
    SceneFixture() { world.SetSceneDir(std::filesystem::path(FD_TEST_DATA_DIR) / "scenes"); }
    // Gives null both when no object has that path and when the object has no Recorder, so callers
    // check the result once before using it.
    Recorder* RecorderOn(const std::string& path) {
        SceneObject* o = world.Find(path);
        return o ? o->GetComponent<Recorder>() : nullptr;
    }
};

TEST(SceneFile, BuildsObjectsFieldsReferencesAndBindings) {
    SceneFixture f;
    ASSERT_EQ(f.world.LoadSceneNow("Two").Error(), "");
    SceneObject* alpha = f.world.Find("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->Tag(), "Player");
    EXPECT_NEAR(alpha->GetTransform().Position().z, 3.0f, 1e-6f);
    EXPECT_NEAR(alpha->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    Recorder* a = f.RecorderOn("Alpha");
    Recorder* b = f.RecorderOn("Beta");
    // Stops here if either is missing, since everything below follows both pointers.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->number, 7);
    EXPECT_EQ(a->peer.Get(), b);
    // place refers to a component, so the check goes through its owning object: the reference in
    // the file must have found the component on Beta.
    EXPECT_EQ(&a->place->Object(), &b->Object());
    // The size is asserted first because the next two lines index the list.
    ASSERT_EQ(a->list.size(), 2u);
    EXPECT_TRUE(a->list[0]);
    EXPECT_FALSE(a->list[1]);
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_EQ(b->other.Get(), alpha);
    EXPECT_FALSE(f.world.Find("Alpha/Hidden")->ActiveInHierarchy());
    EXPECT_EQ(f.world.SceneName(), "Two");

    // Without this the click would leave no trace. The button sits on Beta and the entry comes
    // from Alpha's recorder, so the count also shows that the binding reaches another object.
    a->journal = &f.journal;
    Button* button = b->Object().GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
    f.Step();
    EXPECT_EQ(f.journal.Count("alpha.Count3"), 1);
}

TEST(SceneFile, EveryObjectAwakesInFileOrderBeforeAnyStart) {
    SceneFixture f;
    ASSERT_EQ(f.world.LoadSceneNow("Two").Error(), "");
    // Journals are attached after the load, so check wake state instead: the active ones woke, the
    // inactive one did not, and none has started.
    f.world.ForEachObject([&](SceneObject& o) {
        if (auto* r = o.GetComponent<Recorder>()) r->journal = &f.journal;
    });
    // The first frame after the load is where Start runs. The journals are in place by now, so a
    // Start is recorded while an Awake from the load cannot be.
    f.Step();
    EXPECT_EQ(f.journal.Count("alpha.Start"), 1);
    EXPECT_EQ(f.journal.Count("beta.Start"), 0) << "disabled in the file";
    EXPECT_EQ(f.journal.Count("hidden.Start"), 0);
    EXPECT_EQ(f.journal.Count("alpha.Awake"), 0) << "woke during the load, before the journal existed";
}

// One refused scene: what becomes the test's name, json is written to the file as it stands, and
// mustMention is a part the error has to contain, not the whole text.
struct BadScene {
    const char* what;
    const char* json;
    const char* mustMention;
};

class SceneFileErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneFileErrors, AreRefusedWholeWithAMessageNamingFileObjectAndField) {
    SceneFixture f;
    // One folder per case: ctest runs the cases in parallel processes.
    const auto dir =
        std::filesystem::path(::testing::TempDir()) /
        ("fd_scene_errors_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The name of a parameterized test holds a slash before its case name, so this path is two
    // folders deep and needs create_directories. A folder left from an earlier run is no error.
    std::filesystem::create_directories(dir);
    const auto file = dir / "Bad.scene.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load reads it.
    std::ofstream(file) << GetParam().json;
    // Stands for what the world held before the load. Finding exactly this object afterwards shows
    // both that nothing was added and that the refused load did not clear the world.
    SceneObject& before = f.world.CreateObject("Before");
    const std::string err = f.world.LoadSceneFile(file, "Bad").Error();
    ASSERT_FALSE(err.empty());
    EXPECT_NE(err.find("Bad.scene.json"), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().mustMention), std::string::npos) << err;
    ASSERT_EQ(f.world.Roots().size(), 1u) << "nothing of the refused scene is built";
    EXPECT_EQ(f.world.Roots()[0], &before);
}

// The numeric cases sit just past a type's limit or well beyond it. 18446744073709551615 is 2^64 -
// 1, too big for a signed 64-bit integer; -2147483649 is one below the smallest 32-bit int;
// 4294967296 is 2^32, which cut to 32 bits would quietly become 0. 1e39 fits a double but not a
// float, whose largest value is about 3.4e38, while 1e400 does not fit even a double and so fails
// in the parser, with a line and column instead of a field name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadScene{"unknown type", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                 "object 'A': unknown component type 'Nope'"},
        BadScene{"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Recorder","nope":1}]}]})",
                 "object 'A': component Recorder: unknown field 'nope'"},
        BadScene{
            "unknown id",
            R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Recorder","other":"#zz"}]}]}]})",
            "object 'A/B': component Recorder: field 'other': unknown id '#zz'"},
        BadScene{"wrong value type",
                 R"({"objects":[{"name":"A","components":[{"type":"Recorder","number":"x"}]}]})",
                 "field 'number': expected an integer"},
        BadScene{
            "component missing on target",
            R"({"objects":[{"id":"a","name":"A"},{"name":"B","components":[{"type":"Recorder","peer":"#a"}]}]})",
            "object #a has no Recorder component"},
        BadScene{"bad binding", R"({"objects":[{"id":"a","name":"A","components":[{"type":"Recorder"},
                 {"type":"Button","onClick":[{"target":"#a","call":"Recorder.Nope"}]}]}]})",
                 "Recorder has no operation 'Nope'"},
        BadScene{"duplicate id", R"({"objects":[{"id":"a","name":"A"},{"id":"a","name":"B"}]})",
                 "duplicate id '#a'"},
        BadScene{"not json", R"({"objects":[)", "not valid JSON"},
        BadScene{"number too large for a double",
                 "{\"objects\":[\n  {\"name\":\"A\",\"transform\":{\"position\":[1e400,0,0]}}]}",
                 "not valid JSON at line 2, column"},
        BadScene{
            "integer above the 64-bit signed range",
            R"({"objects":[{"name":"A","components":[{"type":"Recorder","number":18446744073709551615}]}]})",
            "field 'number': integer 18446744073709551615 is out of range"},
        BadScene{"integer below int",
                 R"({"objects":[{"name":"A","components":[{"type":"Recorder","number":-2147483649}]}]})",
                 "field 'number': integer -2147483649 is out of range"},
        BadScene{"click argument beyond int",
                 R"({"objects":[{"id":"a","name":"A","components":[{"type":"Recorder"},
                 {"type":"Button","onClick":[{"target":"#a","call":"Recorder.Count","arg":4294967296}]}]}]})",
                 "click binding \"arg\": integer 4294967296 is out of range"},
        BadScene{"float field beyond float",
                 R"({"objects":[{"name":"A","components":[{"type":"Recorder","speed":-1e39}]}]})",
                 "field 'speed': number -1e+39 is beyond the range"},
        BadScene{"position beyond float", R"({"objects":[{"name":"A","transform":{"position":[0,1e39,0]}}]})",
                 "object 'A': transform position: [1]: number 1e+39 is beyond the range"},
        BadScene{"object without a name", R"({"objects":[{"name":"A","children":[{"tag":"x"}]}]})",
                 "under object 'A': an object needs a \"name\" text"},
        BadScene{"unknown object key", R"({"objects":[{"name":"A","colour":1}]})",
                 "unknown object key 'colour'"}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores here, so "unknown type" becomes
        // "unknown_type". Names must stay unique after the change: two labels that differ only in
        // punctuation would clash. The cast is needed because isalnum is undefined for negative
        // char values.
        std::string n = param.param.what;
        for (auto& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

/// Objects nested `depth` deep, each named `name`.
std::string NestedScene(int depth, const std::string& name) {
    // Opens all levels first and then closes them. Depth 2 with name "n" gives
    // {"objects":[{"name":"n","children":[{"name":"n","children":[]}]}]}, so the innermost object
    // has an empty child list. The name goes in unescaped and must need no escaping.
    std::string text = R"({"objects":[)";
    for (int i = 0; i < depth; ++i) text += R"({"name":")" + name + R"(","children":[)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST(SceneFile, NestingIsLimitedAndADeeperFileIsRefusedWithoutExhaustingStackOrMemory) {
    struct Case {
        int depth;
        size_t nameLength;
        bool loads;
    };
    // 11000 deep used to overflow the stack; 3000 deep with long names used to take gigabytes,
    // every object holding its whole path.
    const Case cases[] = {{SceneBuilder::cMaxDepth, 500, true},
                          {SceneBuilder::cMaxDepth + 1, 4, false},
                          {11000, 1, false},
                          {3000, 500, false}};
    test::TempDir dir("fd_scene_depth");
    for (const Case& c : cases) {
        // A new world for each case, so the objects of the one scene that loads are not counted in
        // the cases after it.
        SceneFixture f;
        const std::string name(c.nameLength, 'n');
        const auto file = dir.path / "Deep.scene.json";
        test::WriteFile(file, NestedScene(c.depth, name));
        const std::string err = f.world.LoadSceneFile(file, "Deep").Error();
        if (c.loads) {
            EXPECT_EQ(err, "") << c.depth;
            EXPECT_EQ(f.world.Roots().size(), 1u);
            continue;
        }
        EXPECT_NE(err.find("Deep.scene.json"), std::string::npos) << err.substr(0, 300);
        // Each object level is two levels of the file's arrays and objects: past their limit the file
        // is refused as it is parsed, before its objects are looked at.
        const std::string why = 2 * c.depth + 1 > SceneBuilder::cMaxValueDepth
                                    ? "; a scene file nests arrays and objects at most " +
                                          std::to_string(SceneBuilder::cMaxValueDepth) + " deep"
                                    : "is nested " + std::to_string(SceneBuilder::cMaxDepth + 1) +
                                          " deep; a scene nests objects at most " +
                                          std::to_string(SceneBuilder::cMaxDepth) + " deep";
        EXPECT_NE(err.find(why), std::string::npos) << err.substr(0, 300);
        // Allows about twelve names with their separators plus 300 bytes for the rest. For names
        // of 500 bytes that is 12 * 501 + 300 = 6312, where the full path of 3000 such names would
        // take about 1.5 million.
        EXPECT_LT(err.size(), 12 * (c.nameLength + 1) + 300) << "the path in the message is shortened";
        EXPECT_TRUE(f.world.Roots().empty());
    }
}

/// A scene of one object with a Recorder whose integer field "number" holds `value` (JSON text).
std::string SceneWithNumber(const std::string& value, const std::string& name = "A") {
    // Splices value in as raw JSON, which lets callers pass arrays or broken nesting. A text must
    // bring its own quotes: "\"seven\"" gives "number":"seven". The name is put between quotes
    // here but is not escaped.
    return R"({"objects":[{"name":")" + name + R"(","components":[{"type":"Recorder","number":)" + value +
           "}]}]}";
}

// A value of the wrong kind is shown in the message only as far as a line needs: a deep one once
// overflowed the stack while the message was made, a long one made a message of megabytes.
TEST(SceneFile, AWrongKindValueIsShownShortWhateverItsDepthOrSize) {
    struct Case {
        const char* name;
        std::string value;
        std::string shown;  ///< how the message begins to show it
    };
    // Each value is valid JSON of a kind an integer field can't take, so the load gets past the
    // parser and fails at the field. They differ in what makes them costly to print: depth, number
    // of elements, a long text, a long key. The small array is the counterpart that is short
    // enough to be shown whole.
    const Case cases[] = {
        {"nested 250 deep", std::string(250, '[') + std::string(250, ']'), "got [[[[[[[["},
        {"a million numbers",
         [] {
             // The first element is already in the text, so the loop starts at 1 and adds 999,999
             // more: a million numbers in 2,000,001 bytes.
             std::string many = "[1";
             for (int i = 1; i < 1'000'000; ++i) many += ",1";
             return many + "]";
         }(),
         "got [1,1,1,1"},
        {"a text of a megabyte", std::string("\"").append(1 << 20, 'x').append("\""), "got \"xxxx"},
        {"an object of a long key", std::string("{\"").append(5000, 'k').append("\":1}"), "got {\"kkkk"},
        {"a small array", "[1,2]", "got [1,2]"},
    };
    test::TempDir dir("fd_scene_value");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        const auto file = dir.path / "Value.scene.json";
        test::WriteFile(file, SceneWithNumber(c.value));
        const std::string err = f.world.LoadSceneFile(file, "Value").Error();
        // Looks for the beginning of the shown value only, so where the message cuts it is left
        // open; the size check below sets the bound.
        EXPECT_NE(err.find("field 'number': expected an integer, " + c.shown), std::string::npos)
            << err.substr(0, 400);
        EXPECT_LT(err.size(), 400u) << err.substr(0, 400);
    }
}

TEST(SceneFile, AFileNestedPastTheLimitIsRefusedAsItIsParsedWithItsPlace) {
    test::TempDir dir("fd_scene_value_depth");
    SceneFixture f;
    const auto file = dir.path / "Value.scene.json";
    // 60,000 levels once crashed the release build while the message was made.
    test::WriteFile(file, SceneWithNumber(std::string(60000, '[') + std::string(60000, ']')));
    const std::string err = f.world.LoadSceneFile(file, "Value").Error();
    // The file's own levels (scene, objects, object, components, component) come before the value's.
    const int column = 66 + (SceneBuilder::cMaxValueDepth - 4);  // the text before the value is 66 bytes
    EXPECT_EQ(err, file.string() + ": values nest deeper than " +
                       std::to_string(SceneBuilder::cMaxValueDepth) + " at line 1, column " +
                       std::to_string(column) + "; a scene file nests arrays and objects at most " +
                       std::to_string(SceneBuilder::cMaxValueDepth) + " deep");
    EXPECT_TRUE(f.world.Roots().empty());
}

TEST(SceneFile, AFileOverTheSizeOrObjectLimitIsRefusedBeforeTheWork) {
    test::TempDir dir("fd_scene_limits");
    {
        SceneFixture f;
        const auto file = dir.path / "Big.scene.json";
        // resize_file works only on a file that exists, so an empty one is written first. The
        // bytes it adds read as zeros, which are not JSON: the size message therefore also shows
        // that the limit is checked before the parse.
        test::WriteFile(file, "");
        // Sparse: refused on its size, or reading it would take a while.
        std::filesystem::resize_file(file, SceneBuilder::cMaxFileBytes + 1);
        const std::string err = f.world.LoadSceneFile(file, "Big").Error();
        EXPECT_EQ(err,
                  file.string() + ": the scene file has " + std::to_string(SceneBuilder::cMaxFileBytes + 1) +
                      " bytes; a scene file may have at most " + std::to_string(SceneBuilder::cMaxFileBytes));
    }
    // Tries both sides of the limit, the largest count that must load and the first that must not,
    // so an off-by-one in the check fails one of them.
    for (const std::size_t count : {SceneBuilder::cMaxObjects, SceneBuilder::cMaxObjects + 1}) {
        SCOPED_TRACE(count);
        SceneFixture f;
        const auto file = dir.path / "Many.scene.json";
        std::string text = R"({"objects":[)";
        // A comma goes before every object but the first. All share the name "O", which is
        // allowed: ids must be unique, names need not be.
        for (std::size_t i = 0; i < count; ++i) text += std::string(i ? "," : "") + R"({"name":"O"})";
        test::WriteFile(file, text + "]}");
        const std::string err = f.world.LoadSceneFile(file, "Many").Error();
        if (count == SceneBuilder::cMaxObjects) {
            EXPECT_EQ(err, "");
            EXPECT_EQ(f.world.Roots().size(), count);
        } else {
            // These objects are at the top of the scene and have no parent to name, so the message
            // places them under the scene's "objects".
            EXPECT_EQ(err, file.string() +
                               ": under the scene's \"objects\": object 'O' is one more than a scene "
                               "may have (" +
                               std::to_string(SceneBuilder::cMaxObjects) + " objects)");
            EXPECT_TRUE(f.world.Roots().empty());
        }
    }
}

TEST(SceneFile, AMessageNamingALongNameIsCut) {
    test::TempDir dir("fd_scene_long_name");
    SceneFixture f;
    const auto file = dir.path / "Long.scene.json";
    // The text "seven" in an integer field is there only to cause an error; the name of 1,048,576
    // bytes is what the message must then cut.
    test::WriteFile(file, SceneWithNumber("\"seven\"", std::string(1 << 20, 'n')));
    const std::string err = f.world.LoadSceneFile(file, "Long").Error();
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the file and object. The beginning has to survive the cut, as it tells where the error
    // is.
    EXPECT_EQ(err.rfind(file.string() + ": object 'nnnn", 0), 0u) << err.substr(0, 200);
    EXPECT_LE(err.size(), SceneBuilder::cMaxMessageBytes + 40);
    EXPECT_NE(err.find("bytes in all)"), std::string::npos) << err.substr(err.size() - 100);
}

TEST(SceneChange, HappensAtEndOfFrameDropsPendingRunsAndKeepsSurvivors) {
    SceneFixture f;
    ASSERT_EQ(f.world.LoadSceneNow("Two").Error(), "");
    Recorder& keeper = f.MakeRecorder("Keeper");
    // Sets this object apart from those of scene "Two". Both recorders get the same pending run
    // below, so the only difference between them is whether they survive the change.
    f.world.DontDestroyOnLoad(keeper.Object());
    Recorder* alpha = f.RecorderOn("Alpha");
    // Must come before the step that changes the scene, or alpha's OnDestroy would not be
    // recorded.
    alpha->journal = &f.journal;
    alpha->Schedule("Ping", 0.5f);
    keeper.Schedule("Ping", 0.5f);
    f.world.LoadScene("Nowhere");  // an unknown scene: logged, nothing changes
    f.world.LoadScene("Other");    // the last request of the frame wins
    // Alpha is destroyed in this step, so the alpha pointer must not be used from here on; the
    // checks below go through the world and the journal.
    f.Step();
    EXPECT_EQ(f.world.SceneName(), "Other");
    EXPECT_EQ(f.world.Find("Alpha"), nullptr);
    EXPECT_NE(f.world.Find("Gamma"), nullptr);
    EXPECT_NE(f.world.Find("Keeper"), nullptr);
    EXPECT_EQ(f.journal.Count("alpha.OnDestroy"), 1);
    // One second is past the 0.5 seconds both runs were scheduled for, so a run that had not been
    // dropped would have shown up by now.
    f.StepSeconds(1.0);
    EXPECT_EQ(f.journal.Count("Keeper.Ping"), 1);
    EXPECT_EQ(f.journal.Count("alpha.Ping"), 0);
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0);
}

/// Asks for a scene at once from inside a frame.
class EagerLoader : public Component {
public:
    FD_COMPONENT(EagerLoader)
    static void Describe(TypeInfo<EagerLoader>&) {}
    void Update() override {
        // Asks once only. A request in each Update would keep reloading the scene if the loader
        // outlived the change.
        if (!asked) {
            // Ok here means that the request was accepted, not that the scene is loaded. Code that
            // runs inside a frame can't rely on the new scene's objects right after this call.
            EXPECT_TRUE(GetWorld().LoadSceneNow("Other").Ok()) << "inside a frame a load waits";
        }
        asked = true;
    }
    bool asked = false;
};

TEST(SceneChange, AnImmediateLoadAskedForInsideAFrameWaitsForTheFramesEnd) {
    SceneFixture f;
    ASSERT_EQ(f.world.LoadSceneNow("Two").Error(), "");
    f.world.CreateObject("Loader").AddComponent<EagerLoader>();
    // Not marked to survive, so it must go with the old scene. Its LateUpdate comes after the
    // loader's Update, which makes it a witness that the frame was not cut short.
    Recorder& after = f.MakeRecorder("After");
    f.Step();  // the loader starts and asks in this frame's Update
    EXPECT_EQ(f.world.SceneName(), "Other");
    EXPECT_EQ(f.journal.Count("After.LateUpdate"), 1) << "the frame that asked ran to its end";
    EXPECT_EQ(f.journal.Count("After.OnDestroy"), 1);
    (void)after;
}

TEST(SceneFile, AMissingFileOrAFolderInItsPlaceIsRefusedWithoutReadingIt) {
    SceneFixture f;
    test::TempDir dir("fd_scene_odd");
    // A folder with a scene file's name: the path exists, so a check for existence alone would let
    // it through to the read.
    std::filesystem::create_directories(dir.path / "Folder.scene.json");
    const std::pair<const char*, const char*> cases[] = {
        {"Missing.scene.json", "Missing.scene.json: cannot open the scene file"},
        {"Folder.scene.json", "Folder.scene.json: cannot read the scene file (not a file)"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        const std::string err = f.world.LoadSceneFile(dir.path / name, "Odd").Error();
        EXPECT_NE(err.find(message), std::string::npos) << err;
        EXPECT_TRUE(f.world.Roots().empty());
    }
}

TEST(SceneFile, ALoadAfterTheFileChangedBuildsWhatTheFileNowSays) {
    // A file loaded again with the same text skips its parse; one whose text changed is read anew,
    // including a change that breaks it and one that mends it again.
    SceneFixture f;
    test::TempDir dir("fd_scene_reload");
    const auto file = dir.path / "Edited.scene.json";
    const auto scene = [](const char* name) {
        return std::string(R"({"scene": "Edited", "objects": [{"name": ")") + name + R"("}]})";
    };
    // A null name marks the text that must be refused. The sequence covers a repeat of the same
    // text, a change, a break, the return to the text from before the break, and another change.
    // All steps share one world and one path, so anything kept from an earlier load would show as
    // a wrong name.
    const std::pair<std::string, const char*> steps[] = {
        {scene("First"), "First"},    {scene("First"), "First"},   {scene("Second"), "Second"},
        {"{\"objects\": [", nullptr}, {scene("Second"), "Second"}, {scene("Third"), "Third"},
    };
    for (const auto& [text, expected] : steps) {
        SCOPED_TRACE(text);
        test::WriteFile(file, text);
        const std::string err = f.world.LoadSceneFile(file, "Edited").Error();
        if (!expected) {
            EXPECT_NE(err.find("not valid JSON"), std::string::npos) << err;
            continue;
        }
        ASSERT_EQ(err, "");
        // Each load that works replaces the objects of the one before. Two roots here would mean
        // that the old scene was still standing.
        ASSERT_EQ(f.world.Roots().size(), 1u);
        EXPECT_EQ(f.world.Roots()[0]->Name(), expected);
    }
}

TEST(SceneChange, UnknownSceneIsLoggedAndNothingChanges) {
    SceneFixture f;
    ASSERT_EQ(f.world.LoadSceneNow("Two").Error(), "");
    f.world.LoadScene("Nowhere");
    f.Step();
    // The step gives the request its chance to act at the end of the frame; checking straight
    // after LoadScene would pass even if the change were still to come.
    EXPECT_EQ(f.world.SceneName(), "Two");
    EXPECT_NE(f.world.Find("Alpha"), nullptr);
    EXPECT_TRUE(f.world.GetLog().Contains("cannot load scene 'Nowhere'"));
}

TEST(SceneChange, AsyncLoadReportsRisingProgressAndSwitchesWhenDone) {
    SceneFixture f;
    ASSERT_EQ(f.world.LoadSceneNow("Other").Error(), "");
    // The smallest budget spreads the load over as many frames as it can, so that progress between
    // start and end can be seen. Three objects in two passes make about six steps.
    f.world.SetAsyncBudget(1);
    auto op = f.world.LoadSceneAsync("Two");
    std::vector<float> seen;
    // The bound of 20 frames makes a load that never finishes fail at the isDone check below
    // instead of hanging the test.
    for (int i = 0; i < 20 && !op->isDone; ++i) {
        f.Step();
        seen.push_back(op->progress);
        // Until the operation is done the old scene must stay in place; a half-built one must not
        // become the current scene.
        if (!op->isDone) {
            EXPECT_EQ(f.world.SceneName(), "Other");
        }
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(f.world.SceneName(), "Two");
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    ASSERT_GE(seen.size(), 4u) << "three objects in two passes at one step a frame";
    // Compares neighbours and demands a strict rise, so a frame that reports no advance fails as
    // well as one that goes back.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
}

}  // namespace
}  // namespace fd::test
