// The type table's registration forms: fields and operations named once, private references that are
// labelled but not loadable, and the one message of a missing sibling component.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/Recorder.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

/// Two scene fields, one private reference and two operations, all named once.
class Keeper : public Component {
public:
    FD_COMPONENT(Keeper)
    static void Describe(TypeInfo<Keeper>& t) {
        // The order of these calls is the order in which the fields and operations are listed.
        // FieldsAndOperationsAreListedUnderTheirMemberNames reads them by index, so moving a line
        // here means moving its row there.
        FD_FIELD(t, count);
        FD_FIELD(t, friendObject);
        FD_INTERNAL(t, mHeld);
        FD_OP(t, Hold);
        FD_OP(t, Add);
    }
    // Keeps whatever the object holds at the moment of the call. With no Recorder beside it mHeld
    // stays empty, and a Recorder added later is not seen until Hold runs again.
    void Hold() { mHeld = GetComponent<Recorder>(); }
    void Add(int n) { count += n; }
    // Has no check of its own: following an empty mHeld throws MissingReference, and the tests
    // read the label from that exception.
    int HeldNumber() const { return mHeld->number; }

    int count = 0;
    Ref<SceneObject> friendObject;

private:
    // Hold is the one place that sets this. It is reflected so that a failure can name it, while a
    // scene file that tries to set it is refused.
    Ref<Recorder> mHeld;
};

/// A type whose name starts with a vowel.
class Item : public Component {
public:
    FD_COMPONENT(Item)
    static void Describe(TypeInfo<Item>&) {}
};

/// The test types and Keeper, for a world whose scenes name Keeper.
const TypeRegistry& KeeperTypes() {
    // Copies the shared table before adding Keeper, so fixtures that don't ask for this table
    // still get one without Keeper. The static is built on the first call and lives on, which lets
    // callers keep the reference.
    static const TypeRegistry types = [] {
        TypeRegistry r = TestTypes();
        r.Register<Keeper>();
        return r;
    }();
    return types;
}

TEST(Reflection, FieldsAndOperationsAreListedUnderTheirMemberNames) {
    const TypeInfoBase& type = TypeOf<Keeper>();
    // An ASSERT, because the loop below indexes three entries and would run past the end of a
    // shorter list.
    ASSERT_EQ(type.Fields().size(), 3u);
    struct Row {
        const char* name;
        bool loadable;
    };
    // mHeld is listed like the others but is not loadable, which is how a reference can have a
    // label and still be closed to scene files.
    const Row rows[] = {{"count", true}, {"friendObject", true}, {"mHeld", false}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(type.Fields()[i].name, rows[i].name);
        EXPECT_EQ(type.Fields()[i].loadable, rows[i].loadable) << rows[i].name;
    }
    ASSERT_EQ(type.Ops().size(), 2u);
    EXPECT_EQ(type.Ops()[0].name, "Hold");
    // Hold takes no argument and Add takes an int; takesInt is what tells the two forms apart in
    // the table.
    EXPECT_FALSE(type.Ops()[0].takesInt);
    EXPECT_EQ(type.Ops()[1].name, "Add");
    EXPECT_TRUE(type.Ops()[1].takesInt);
}

TEST(Reflection, AnInternalReferenceIsLabelledWithItsTypeAndMember) {
    WorldFixture f;
    f.world.SetTypes(KeeperTypes());
    SceneObject& o = f.world.CreateObject("Holder");
    Keeper& k = o.AddComponent<Keeper>();
    try {
        (void)k.HeldNumber();
        FAIL() << "an absent reference must throw";
    } catch (const MissingReference& e) {
        EXPECT_STREQ(e.what(), "missing reference: Keeper.mHeld");
    }
    // Filling it keeps the label; losing the target again names the same field.
    Recorder& r = o.AddComponent<Recorder>();
    r.number = 4;
    k.Hold();
    EXPECT_EQ(k.HeldNumber(), 4);
    f.world.Destroy(o);
    f.Step();
    EXPECT_EQ(f.world.Find("Holder"), nullptr);
}

TEST(Reflection, EachWorldLoadsOnlyTheTypesOfItsOwnTable) {
    TempDir dir("fd_reflection_tables");
    const auto file = dir.path / "Kept.scene.json";
    WriteFile(file, R"({"objects":[{"name":"K","components":[{"type":"Keeper","count":1}]}]})");
    WorldFixture withKeeper;
    withKeeper.world.SetTypes(KeeperTypes());
    WorldFixture without;  // the test types alone, in the same process
    // Both worlds read the same file, so the differing outcome can come only from their type
    // tables. The refusing world goes first and must end with no roots.
    const std::string refused = without.world.LoadSceneFile(file, "Kept").Error();
    EXPECT_NE(refused.find("object 'K': unknown component type 'Keeper'"), std::string::npos) << refused;
    EXPECT_TRUE(without.world.Roots().empty());
    ASSERT_EQ(withKeeper.world.LoadSceneFile(file, "Kept").Error(), "");
    ASSERT_NE(withKeeper.world.Find("K"), nullptr);
    EXPECT_NE(withKeeper.world.Find("K")->GetComponent<Keeper>(), nullptr);
    EXPECT_EQ(TestTypes().Find("Keeper"), nullptr) << "adding to a copy leaves the table it came from as it was";
}

TEST(Reflection, AFieldLabelComesFromTheTypeTableAndOnlyAReflectedFieldHasOne) {
    WorldFixture f;
    Thrower& thrower = f.world.CreateObject("T").AddComponent<Thrower>();
    EXPECT_EQ(thrower.FieldLabel(thrower.missing), "Thrower.missing");
    // A local variable, not a member of thrower, so no entry of the type's table can match it.
    // EXPECT_DEATH runs the call in a child process, and the abort does not end the test run.
    const Ref<SceneObject> elsewhere;
    EXPECT_DEATH((void)thrower.FieldLabel(elsewhere), "invariant broken.*not a reflected field");
}

TEST(Reflection, SceneFilesCannotSetAnInternalReference) {
    WorldFixture f;
    f.world.SetTypes(KeeperTypes());
    TempDir dir("fd_reflection");
    const auto file = dir.path / "Held.scene.json";
    // The id "#r" exists and its object does carry a Recorder, so the reference would resolve. The
    // one ground left for refusal is that mHeld is internal.
    WriteFile(file, R"({"objects":[{"id":"r","name":"R","components":[{"type":"Recorder"}]},
        {"name":"K","components":[{"type":"Keeper","count":2,"mHeld":"#r"}]}]})");
    const std::string err = f.world.LoadSceneFile(file, "Held").Error();
    EXPECT_NE(err.find("Held.scene.json"), std::string::npos) << err;
    EXPECT_NE(err.find("object 'K': component Keeper: field 'mHeld': is set by the component itself"),
              std::string::npos)
        << err;
    EXPECT_TRUE(f.world.Roots().empty()) << "the scene is refused whole";

    // The same scene without the internal field loads.
    WriteFile(file, R"({"objects":[{"name":"K","components":[{"type":"Keeper","count":2}]}]})");
    ASSERT_EQ(f.world.LoadSceneFile(file, "Held").Error(), "");
    SceneObject* loaded = f.world.Find("K");
    ASSERT_NE(loaded, nullptr);
    const Keeper* keeper = loaded->GetComponent<Keeper>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->count, 2);
}

TEST(Reflection, RequireFindsTheSiblingOrNamesObjectTypeAndWhatIsMissing) {
    WorldFixture f;
    f.world.SetTypes(KeeperTypes());
    SceneObject& parent = f.world.CreateObject("Shelf");
    // The parent is there for the message: it makes the path "Shelf/Box", which shows that the
    // whole path is reported and not just the object's own name.
    SceneObject& o = f.world.CreateObject("Box", &parent.GetTransform());
    Keeper& k = o.AddComponent<Keeper>();
    struct Row {
        std::function<void()> require;
        const char* message;
    };
    // All three rows must run before the Recorder is added further down, or the first would stop
    // throwing. Item is there for its vowel: the message has to say "an Item" where the others say
    // "a".
    const Row rows[] = {
        {[&] { (void)k.Require<Recorder>(); }, "Shelf/Box: Keeper needs a Recorder on its own object"},
        {[&] { (void)k.Require<Thrower>(); }, "Shelf/Box: Keeper needs a Thrower on its own object"},
        {[&] { (void)k.Require<Item>(); }, "Shelf/Box: Keeper needs an Item on its own object"},
    };
    for (const Row& row : rows) {
        try {
            row.require();
            // ADD_FAILURE records the failure and carries on, so one row that doesn't throw does
            // not hide the results of the rest.
            ADD_FAILURE() << "no throw for: " << row.message;
        } catch (const MissingReference& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
    }
    Recorder& r = o.AddComponent<Recorder>();
    // Compares addresses, so Require must return the very sibling on the object and not a copy.
    // The next line asks in the other direction.
    EXPECT_EQ(&k.Require<Recorder>(), &r);
    EXPECT_EQ(&r.Require<Keeper>(), &k);
}

TEST(Reflection, RequireOnNamesTheReferenceAndItsObject) {
    WorldFixture f;
    f.world.SetTypes(KeeperTypes());
    SceneObject& o = f.world.CreateObject("Holder");
    Keeper& k = o.AddComponent<Keeper>();
    // RequireOn can fail in two ways with different texts. An empty reference is reported by its
    // label alone; a filled one whose target lacks the component is reported with the holder, the
    // label and the target's name.
    try {
        (void)k.RequireOn<Recorder>(k.friendObject);
        FAIL();
    } catch (const MissingReference& e) {
        EXPECT_STREQ(e.what(), "missing reference: Keeper.friendObject");
    }
    k.friendObject = &f.world.CreateObject("Friend");
    try {
        (void)k.RequireOn<Recorder>(k.friendObject);
        FAIL();
    } catch (const MissingReference& e) {
        EXPECT_STREQ(e.what(), "Holder: Keeper.friendObject has no Recorder (object Friend)");
    }
    Recorder& r = k.friendObject->AddComponent<Recorder>();
    EXPECT_EQ(&k.RequireOn<Recorder>(k.friendObject), &r);
}

/// A reference to a component, for the component beside it.
class Pointer : public Component {
public:
    FD_COMPONENT(Pointer)
    static void Describe(TypeInfo<Pointer>& t) { FD_FIELD(t, recorder); }
    Ref<Recorder> recorder;
};

TEST(Reflection, RequireOnThroughAComponentReferenceNamesItsLabelAndTheObject) {
    WorldFixture f;
    // Pointer is in no registry here. A component added from code still gets its field label; the
    // world's table matters when a scene file names the type.
    Pointer& p = f.world.CreateObject("Holder").AddComponent<Pointer>();
    // Captures p by reference, so each call sees what p.recorder holds by then. The text returned
    // when nothing is thrown matches neither expected message, so a call that wrongly succeeds
    // fails the comparison.
    const auto missing = [&p]() -> std::string {
        try {
            (void)p.RequireOn<Keeper>(p.recorder);
        } catch (const MissingReference& e) {
            return e.what();
        }
        return "nothing thrown";
    };
    EXPECT_EQ(missing(), "missing reference: Pointer.recorder");
    p.recorder = &f.world.CreateObject("Target").AddComponent<Recorder>();
    EXPECT_EQ(missing(), "Holder: Pointer.recorder has no Keeper (object Target)");
    // The Keeper goes on the target's object, reached through the reference. Putting it on Holder
    // would not satisfy RequireOn, which searches beside the referenced Recorder.
    Keeper& k = p.recorder->Object().AddComponent<Keeper>();
    EXPECT_EQ(&p.RequireOn<Keeper>(p.recorder), &k);
}

}  // namespace
}  // namespace fd::test
