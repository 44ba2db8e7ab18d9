// The activation rule under every order of switching an object and its parent on and off, what
// destroying a subtree does when its own callbacks change the tree, and which changes count as the
// world's structure changing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "support/Recorder.h"

namespace fd::test {
namespace {

enum class Flip { ParentOn, ChildOn, ParentOff, ChildOff };

const char* FlipName(Flip f) {
    switch (f) {
        case Flip::ParentOn:
            return "P+";
        case Flip::ChildOn:
            return "C+";
        case Flip::ParentOff:
            return "P-";
        case Flip::ChildOff:
            return "C-";
    }
    return "?";
}

/// What one recorder should have seen: Awake once when first active in the hierarchy, OnEnable on each
/// switch to active, OnDisable on each switch back, Start once when a frame begins with it active.
struct Expected {
    int awake = 0, onEnable = 0, onDisable = 0, start = 0;
    bool active = false;
    void Become(bool now) {
        if (now && !active) {
            awake = 1;
            ++onEnable;
        } else if (!now && active) {
            ++onDisable;
        }
        active = now;
    }
    void FrameBegins() {
        if (active) start = 1;
    }
};

struct Counts {
    int awake, onEnable, onDisable, start;
};
Counts CountsOf(const Journal& j, const std::string& who) {
    return {j.Count(who + ".Awake"), j.Count(who + ".OnEnable"), j.Count(who + ".OnDisable"),
            j.Count(who + ".Start")};
}

/// Both objects built inactive, then the four switches in the given order; with `frameBetween` a
/// frame runs after each switch, else all four happen within one frame. A last frame follows.
void Play(const std::array<Flip, 4>& order, bool frameBetween) {
    WorldFixture f;
    SceneObject& parent = f.world.CreateObject("P");
    parent.SetActive(false);
    SceneObject& child = f.world.CreateObject("C", &parent.GetTransform());
    child.SetActive(false);
    for (SceneObject* o : {&parent, &child}) {
        Recorder& r = o->AddComponent<Recorder>();
        r.label = o->Name();
        r.journal = &f.journal;
    }
    bool parentSelf = false, childSelf = false;
    Expected p, c;
    std::string name;
    for (Flip flip : order) {
        name += FlipName(flip);
        switch (flip) {
            case Flip::ParentOn:
                parentSelf = true, parent.SetActive(true);
                break;
            case Flip::ChildOn:
                childSelf = true, child.SetActive(true);
                break;
            case Flip::ParentOff:
                parentSelf = false, parent.SetActive(false);
                break;
            case Flip::ChildOff:
                childSelf = false, child.SetActive(false);
                break;
        }
        p.Become(parentSelf);
        c.Become(parentSelf && childSelf);
        EXPECT_EQ(child.ActiveInHierarchy(), parentSelf && childSelf) << name;
        if (frameBetween) {
            p.FrameBegins();
            c.FrameBegins();
            f.Step();
        }
    }
    p.FrameBegins();
    c.FrameBegins();
    f.Step();
    name += frameBetween ? " (a frame after each)" : " (in one frame)";
    for (const auto& [who, e] : {std::pair{std::string("P"), p}, std::pair{std::string("C"), c}}) {
        const Counts got = CountsOf(f.journal, who);
        EXPECT_EQ(got.awake, e.awake) << who << " Awake, " << name;
        EXPECT_EQ(got.onEnable, e.onEnable) << who << " OnEnable, " << name;
        EXPECT_EQ(got.onDisable, e.onDisable) << who << " OnDisable, " << name;
        EXPECT_EQ(got.start, e.start) << who << " Start, " << name;
    }
    // Awake always comes before the first OnEnable, and a parent wakes before its child.
    for (const std::string who : {"P", "C"}) {
        if (f.journal.Count(who + ".Awake")) {
            EXPECT_LT(f.journal.IndexOf(who + ".Awake"), f.journal.IndexOf(who + ".OnEnable")) << name;
        }
    }
    if (c.awake) {
        EXPECT_LT(f.journal.IndexOf("P.Awake"), f.journal.IndexOf("C.Awake")) << name;
    }
}

TEST(Activation, EveryOrderOfSwitchingAnObjectAndItsParentCountsEachCallbackExactly) {
    std::array<Flip, 4> order = {Flip::ParentOn, Flip::ChildOn, Flip::ParentOff, Flip::ChildOff};
    std::sort(order.begin(), order.end());
    do {
        Play(order, true);
        Play(order, false);
    } while (std::next_permutation(order.begin(), order.end()));
}

/// The journal without the per-frame callbacks.
std::vector<std::string> Lifecycle(const Journal& j) {
    std::vector<std::string> out;
    for (const auto& line : j.lines)
        if (line.find("Update") == std::string::npos) out.push_back(line);
    return out;
}

TEST(Activation, AComponentDisabledBeforeItsObjectWakesOnlyWakesAndEnablingLaterFollowsTheSameRule) {
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("O");
    o.SetActive(false);
    Recorder& a = o.AddComponent<Recorder>();
    a.label = "A";
    a.journal = &f.journal;
    a.SetEnabled(false);  // while inactive: nothing to tell
    o.SetActive(true);    // wakes, but is not enabled
    f.Step();
    EXPECT_EQ(Lifecycle(f.journal), (std::vector<std::string>{"A.Awake"}));
    a.SetEnabled(true);
    f.Step();
    o.SetActive(false);
    a.SetEnabled(false);  // inactive again: nothing to tell
    o.SetActive(true);
    a.SetEnabled(true);
    f.Step();
    EXPECT_EQ(Lifecycle(f.journal),
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}));
}

/// When destroyed: makes a child under its own object and one under `adopter`, and moves `rescue` to
/// the scene root.
class Meddler : public Component {
public:
    FD_COMPONENT(Meddler)
    static void Describe(TypeInfo<Meddler>&) {}
    void OnDestroy() override {
        Make("OwnLate", GetTransform());
        Make("AdoptedLate", adopter->GetTransform());
        rescue->GetTransform().SetParent(nullptr);
    }
    void Make(const std::string& name, Transform& parent) {
        Recorder& r = GetWorld().CreateObject(name, &parent).AddComponent<Recorder>();
        r.label = name;
        r.journal = journal;
    }
    Journal* journal = nullptr;
    Ref<SceneObject> adopter;
    Ref<SceneObject> rescue;
};

TEST(Removal, GoesWithTheSubtreeAsItsCallbacksLeftIt) {
    // Root ── A ── A1
    //      └─ B (its OnDestroy adds OwnLate under B and AdoptedLate under A, and moves A1 to the root)
    WorldFixture f;
    Recorder& root = f.MakeRecorder("Root");
    Recorder& a = f.MakeRecorder("A", &root.GetTransform());
    Recorder& a1 = f.MakeRecorder("A1", &a.GetTransform());
    Recorder& b = f.MakeRecorder("B", &root.GetTransform());
    Meddler& m = b.Object().AddComponent<Meddler>();
    m.journal = &f.journal;
    m.adopter = &a.Object();
    m.rescue = &a1.Object();
    Ref<SceneObject> aRef(a.Object());
    Ref<Recorder> a1Component(a1);
    Ref<Recorder> bComponent(b);
    f.Step();
    f.world.Destroy(root.Object());
    f.Step();
    // Parents are told before children; OwnLate was made before B's children were read, so it is told
    // too; AdoptedLate joined A after A's turn: it is switched off as it goes with A (so nothing the
    // engine holds for it outlives it), but not told OnDestroy.
    for (const char* who : {"Root", "A", "A1", "B", "OwnLate"})
        EXPECT_EQ(f.journal.Count(std::string(who) + ".OnDestroy"), 1) << who;
    EXPECT_EQ(f.journal.Count("AdoptedLate.OnDestroy"), 0);
    EXPECT_EQ(f.journal.Count("AdoptedLate.OnDisable"), 1);
    EXPECT_LT(f.journal.IndexOf("Root.OnDestroy"), f.journal.IndexOf("A.OnDestroy"));
    EXPECT_LT(f.journal.IndexOf("A.OnDestroy"), f.journal.IndexOf("A1.OnDestroy"));
    EXPECT_LT(f.journal.IndexOf("A1.OnDestroy"), f.journal.IndexOf("B.OnDestroy"));
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bComponent) << "a component goes with its object";
    for (const char* gone : {"Root", "A", "B", "OwnLate", "AdoptedLate"})
        EXPECT_EQ(f.world.Find(gone), nullptr) << gone;
    // A1, moved out of the subtree by a callback after its own turn, stays at the root.
    ASSERT_EQ(f.world.Roots().size(), 1u);
    EXPECT_EQ(f.world.Roots()[0], &a1.Object());
    EXPECT_FALSE(a1.Object().IsDestroyed());
    EXPECT_EQ(f.world.Find("A1"), &a1.Object());
    EXPECT_EQ(a1Component.Get(), &a1) << "and stays with its object";
}

TEST(Removal, AComponentNotYetOnAnObjectCannotBeReferredTo) {
    // Its life is its object's: before it has one, a Ref to it is absent rather than one that would
    // outlive it unnoticed.
    auto loose = std::make_unique<Recorder>();
    Ref<Recorder> early(loose.get());
    EXPECT_FALSE(early);
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("Holder");
    Recorder& placed = *loose;
    o.Attach(std::move(loose));
    Ref<Recorder> later(placed);
    EXPECT_EQ(later.Get(), &placed);
    f.world.Destroy(o);
    f.Step();
    EXPECT_FALSE(later);
}

TEST(Structure, EveryChangeToTheObjectsTheirOrderOrComponentsMovesTheVersionAndNothingElseDoes) {
    // What is worked out from the hierarchy (the bot's buttons, a level's steps) is kept while the
    // version stays: each change that could alter it must move the version.
    struct Change {
        const char* what;
        bool moves;
        std::function<void(World&, SceneObject& parent, SceneObject& child)> apply;
    };
    const Change changes[] = {
        {"an object made", true, [](World& w, SceneObject&, SceneObject&) { w.CreateObject("New"); }},
        {"an object made under another", true,
         [](World& w, SceneObject& p, SceneObject&) { w.CreateObject("New", &p.GetTransform()); }},
        {"a child moved to the top", true,
         [](World&, SceneObject&, SceneObject& c) { c.GetTransform().SetParent(nullptr); }},
        {"a root moved under another", true,
         [](World&, SceneObject& p, SceneObject&) {
             p.GetWorld().CreateObject("Root").GetTransform().SetParent(&p.GetTransform());
         }},
        {"a rename", true, [](World&, SceneObject&, SceneObject& c) { c.SetName("Renamed"); }},
        {"a new tag", true, [](World&, SceneObject&, SceneObject& c) { c.SetTag("Player"); }},
        {"a component attached", true,
         [](World&, SceneObject&, SceneObject& c) { c.AddComponent<Recorder>(); }},
        {"a destroy carried out", true,
         [](World& w, SceneObject&, SceneObject& c) {
             w.Destroy(c);
             w.Tick(0.02f);
         }},
        {"switched off and on", false,
         [](World&, SceneObject& p, SceneObject&) {
             p.SetActive(false);
             p.SetActive(true);
         }},
        {"moved in space", false,
         [](World&, SceneObject&, SceneObject& c) {
             c.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
         }},
        {"a frame", false, [](World& w, SceneObject&, SceneObject&) { w.Tick(0.02f); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        World world;
        SceneObject& parent = world.CreateObject("Parent");
        SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
        world.Tick(0.02f);
        const std::uint64_t before = world.StructureVersion();
        change.apply(world, parent, child);
        EXPECT_EQ(world.StructureVersion() != before, change.moves);
    }
}

}  // namespace
}  // namespace fd::test
