// The per-phase lists the frame walks: after any mix of activations, enablings, moves, new objects and
// removals they hold what a walk of the whole scene would give, in the same order, and the frame calls
// components in that order.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "support/Recorder.h"

namespace fd::test {
namespace {

/// Has Update only, so it drops out of the fixed and late lists after its first pass.
class UpdateOnly : public Component {
public:
    FD_COMPONENT(UpdateOnly)
    static void Describe(TypeInfo<UpdateOnly>&) {}
    void Update() override {
        if (journal) journal->Add(label + ".Update");
        if (onUpdate) onUpdate();
    }
    Journal* journal = nullptr;
    std::string label;
    std::function<void()> onUpdate;
};

/// Overrides Recorder's callbacks without a type table of its own: it shares Recorder's, not its calls.
class LoudRecorder : public Recorder {
public:
    void FixedUpdate() override { Note("LoudFixedUpdate"); }
    void Update() override { Note("LoudUpdate"); }
    void LateUpdate() override { Note("LoudLateUpdate"); }
};

/// Keeps its callbacks private, out of reach of a call qualified with its type.
class PrivateUpdater : public Component {
public:
    FD_COMPONENT(PrivateUpdater)
    static void Describe(TypeInfo<PrivateUpdater>&) {}
    Journal* journal = nullptr;

private:
    void FixedUpdate() override { journal->Add("P.FixedUpdate"); }
    void Update() override { journal->Add("P.Update"); }
    void LateUpdate() override { journal->Add("P.LateUpdate"); }
};

/// A type table of its own over a callback it leaves to the classes below it.
class AbstractTicker : public Component {
public:
    FD_COMPONENT(AbstractTicker)
    static void Describe(TypeInfo<AbstractTicker>&) {}
    void Update() override = 0;
    Journal* journal = nullptr;
};

class Ticker final : public AbstractTicker {
public:
    FD_COMPONENT(Ticker)
    static void Describe(TypeInfo<Ticker>&) {}
    void Update() override { journal->Add("T.Update"); }
};

struct PhaseFixture : WorldFixture {
    PhaseFixture() {
        //   A (Recorder, UpdateOnly)
        //     A1 (Recorder)
        //       A1a (Recorder)
        //     A2 (Recorder, Recorder)
        //   B (UpdateOnly)
        //     B1 (Recorder)
        //   C (Recorder)
        SceneObject& a = Make("A", nullptr, {true, false});
        SceneObject& a1 = Make("A1", &a, {true});
        Make("A1a", &a1, {true});
        Make("A2", &a, {true, true});
        SceneObject& b = Make("B", nullptr, {false});
        Make("B1", &b, {true});
        Make("C", nullptr, {true});
        Step(2);  // everything started, and the first pass has dropped the missing callbacks
    }

    /// An object with one component per entry: true = Recorder, false = UpdateOnly. Labels "A#0".
    SceneObject& Make(const std::string& name, SceneObject* parent, std::vector<bool> recorders) {
        SceneObject& o = world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        o.SetActive(false);
        for (size_t i = 0; i < recorders.size(); ++i) {
            const std::string label = name + "#" + std::to_string(i);
            if (recorders[i]) {
                auto& r = o.AddComponent<Recorder>();
                r.journal = &journal;
                r.label = label;
            } else {
                auto& u = o.AddComponent<UpdateOnly>();
                u.journal = &journal;
                u.label = label;
            }
        }
        o.SetActive(true);
        return o;
    }

    SceneObject& Obj(const std::string& name) {
        SceneObject* o = world.Find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    static std::vector<std::string> Labels(const std::vector<Component*>& list) {
        std::vector<std::string> out;
        for (Component* c : list) {
            if (auto* r = dynamic_cast<Recorder*>(c))
                out.push_back(r->label);
            else if (auto* u = dynamic_cast<UpdateOnly*>(c))
                out.push_back(u->label);
            else
                out.push_back("?");
        }
        return out;
    }

    /// The kept lists against a fresh walk, every phase.
    void ExpectListsMatchAFreshWalk(const std::string& where) {
        for (World::Phase p : {World::Phase::Fixed, World::Phase::Update, World::Phase::Late}) {
            EXPECT_EQ(Labels(world.PhaseOrder(p)), Labels(world.PhaseOrderFromScratch(p)))
                << where << ", phase " << static_cast<int>(p);
        }
    }

    /// Update lines of one frame with no starts in it, against the fresh walk's order.
    void ExpectAFrameCallsInSceneOrder(const std::string& where) {
        const std::vector<std::string> order = Labels(world.PhaseOrderFromScratch(World::Phase::Update));
        journal.lines.clear();
        Step();
        std::vector<std::string> updates;
        for (const std::string& line : journal.lines) {
            const auto dot = line.rfind(".Update");
            if (dot != std::string::npos && dot + 7 == line.size()) updates.push_back(line.substr(0, dot));
        }
        EXPECT_EQ(updates, order) << where;
    }

    /// Runs one token of a toggle sequence (see the table below).
    void Apply(const std::string& token) {
        if (token == "step") {
            Step();
            return;
        }
        if (token.rfind("new:", 0) == 0) {  // new:NAME:PARENT ("/" = a new root)
            const auto colon = token.find(':', 4);
            const std::string name = token.substr(4, colon - 4);
            const std::string parent = token.substr(colon + 1);
            Make(name, parent == "/" ? nullptr : &Obj(parent), {true});
            return;
        }
        if (token.rfind("kill:", 0) == 0) {
            world.Destroy(Obj(token.substr(5)));
            return;
        }
        if (const auto arrow = token.find('>'); arrow != std::string::npos) {  // X>Y, X>/ (to the root)
            const std::string to = token.substr(arrow + 1);
            Obj(token.substr(0, arrow))
                .GetTransform()
                .SetParent(to == "/" ? nullptr : &Obj(to).GetTransform());
            return;
        }
        const bool on = token.back() == '+';
        const std::string target = token.substr(0, token.size() - 1);
        if (const auto dot = target.find('.'); dot != std::string::npos) {  // X.i+ / X.i-: a component
            SceneObject& o = Obj(target.substr(0, dot));
            o.Components().at(std::stoul(target.substr(dot + 1)))->SetEnabled(on);
        } else {
            Obj(target).SetActive(on);
        }
    }
};

struct ToggleCase {
    const char* name;
    const char* tokens;  // applied in order; the lists are checked after every step and at the end
};

const ToggleCase cToggleCases[] = {
    {"object off and on", "A- step A+ step"},
    {"child off, then parent off and on, then child on", "A1- A- A+ step A1+ step"},
    {"parent and child switched in one batch", "A1- A- A1+ A+ step"},
    {"components off one at a time, on again", "A.0- A.1- step A.0+ step A.1+ step"},
    {"mixed objects and components in one batch", "B- A2.1- B+ C- step A2.1+ C+ step"},
    {"component switched while its object is off", "A- A.0- A+ step A.0+ step"},
    {"component and its object in crossed order", "A1.0- A1- A1.0+ A1+ step"},
    {"a moved subtree, then toggles", "A1>C step A1- step A1+ step B>A1 step B- step B+ step"},
    {"a subtree moved to the root", "A1>/ step A- A1- step A+ A1+ step"},
    {"a new last root, then toggles", "new:D:/ step D- A- step D+ A+ step"},
    {"a new child, then toggles around it", "new:E:A1 step A1- step E- A1+ step E+ step"},
    {"a removal, then toggles", "kill:A1 step A- step A+ step"},
    {"a removal queued while toggling", "A- kill:B A+ step C- step C+ step"},
    {"toggles then a new root in the same frame", "A2- B1- new:F:/ A2+ step B1+ step"},
};

TEST(PhaseLists, AfterEveryMixOfTogglesTheyMatchAFreshWalkAndTheFrameCallsInThatOrder) {
    for (const ToggleCase& tc : cToggleCases) {
        SCOPED_TRACE(tc.name);
        PhaseFixture f;
        std::istringstream in(tc.tokens);
        std::string token;
        while (in >> token) {
            f.Apply(token);
            if (token == "step") f.ExpectListsMatchAFreshWalk("after a step");
        }
        f.Step();  // starts of anything enabled last
        f.ExpectListsMatchAFreshWalk("at the end");
        f.ExpectAFrameCallsInSceneOrder("at the end");
    }
}

TEST(PhaseLists, ManyLeavingAtOnceAndComingBackInAnotherOrderKeepSceneOrder) {
    PhaseFixture f;
    std::vector<SceneObject*> many;
    for (int i = 0; i < 200; ++i)
        many.push_back(&f.Make(std::string("M").append(std::to_string(i)), &f.Obj("B1"), {true}));
    f.Step(2);
    for (int i = 0; i < 200; ++i)
        if (i % 5 != 0) many[static_cast<size_t>(i)]->SetActive(false);  // most leave in one batch
    f.Step();
    f.ExpectListsMatchAFreshWalk("after most left");
    for (int i = 199; i >= 0; i -= 3) many[static_cast<size_t>(i)]->SetActive(true);  // back, from the end
    f.Obj("C").SetActive(false);
    f.Step();
    f.ExpectListsMatchAFreshWalk("after some came back");
    f.ExpectAFrameCallsInSceneOrder("after some came back");
}

TEST(PhaseLists, ToggleDuringAPassTakesEffectAsBeforeAndTheListsCatchUpAfter) {
    PhaseFixture f;
    // B#0 runs before C: it switches C off (C is not called this frame) and A2's second recorder back
    // on (already started, so it joins from the next pass, not this one).
    f.Obj("A2").Components().at(1)->SetEnabled(false);
    f.Step();
    auto& b = dynamic_cast<UpdateOnly&>(*f.Obj("B").Components().at(0));
    int calls = 0;
    b.onUpdate = [&] {
        if (calls++ > 0) return;
        f.Obj("C").SetActive(false);
        f.Obj("A2").Components().at(1)->SetEnabled(true);
    };
    f.journal.lines.clear();
    f.Step();
    EXPECT_EQ(f.journal.Count("C#0.Update"), 0) << "switched off earlier in the same pass";
    EXPECT_EQ(f.journal.Count("A2#1.Update"), 0) << "switched on during the pass: waits for the next";
    EXPECT_EQ(f.journal.Count("A2#1.LateUpdate"), 1) << "the late pass is the next pass";
    f.ExpectListsMatchAFreshWalk("after the frame");
    f.ExpectAFrameCallsInSceneOrder("the frame after");
}

TEST(PhaseLists, ACallbackAComponentLacksDropsItFromThatPhaseOnly) {
    PhaseFixture f;
    const auto labels = [&](World::Phase p) { return PhaseFixture::Labels(f.world.PhaseOrder(p)); };
    const std::vector<std::string> all = {"A#0", "A1#0", "A1a#0", "A2#0", "A2#1", "B1#0", "C#0"};
    const std::vector<std::string> withUpdateOnly = {"A#0",  "A#1", "A1#0", "A1a#0", "A2#0",
                                                     "A2#1", "B#0", "B1#0", "C#0"};
    EXPECT_EQ(labels(World::Phase::Fixed), all);
    EXPECT_EQ(labels(World::Phase::Update), withUpdateOnly);
    EXPECT_EQ(labels(World::Phase::Late), all);
}

/// Derived without a type table of its own, so which callbacks it has is found out by calling them.
class DerivedUpdateOnly : public UpdateOnly {};

/// Calls the base Update from its own: it is left out of the update phase after its first call.
class BaseCaller : public Component {
public:
    FD_COMPONENT(BaseCaller)
    static void Describe(TypeInfo<BaseCaller>&) {}
    void Update() override {
        ++calls;
        Component::Update();
    }
    int calls = 0;
};

TEST(PhaseLists, ACallbackFoundMissingWhenCalledDropsItFromThatPhaseAfterItsFirstPass) {
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("O");
    auto& derived = o.AddComponent<DerivedUpdateOnly>();
    derived.journal = &f.journal;
    derived.label = "D";
    auto& caller = o.AddComponent<BaseCaller>();
    const auto has = [&](World::Phase p, const Component& c) {
        const auto order = f.world.PhaseOrder(p);
        return std::find(order.begin(), order.end(), &c) != order.end();
    };
    f.Step(4);
    EXPECT_FALSE(has(World::Phase::Fixed, derived));
    EXPECT_FALSE(has(World::Phase::Late, derived));
    EXPECT_TRUE(has(World::Phase::Update, derived));
    EXPECT_EQ(f.journal.Count("D.Update"), 4) << "every frame, the first included";
    EXPECT_FALSE(has(World::Phase::Update, caller));
    EXPECT_EQ(caller.calls, 1);
}

TEST(PhaseLists, EachComponentGetsItsOwnTypesCallbacksWhateverStandsBesideItInTheList) {
    // Side by side in one list: a Recorder, a class derived from it that overrides every callback
    // without a type table of its own, another Recorder, one with private callbacks, a Recorder, and
    // one whose base type has a table but no callback of its own.
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("O");
    o.SetActive(false);
    auto& first = o.AddComponent<Recorder>();
    auto& loud = o.AddComponent<LoudRecorder>();
    auto& middle = o.AddComponent<Recorder>();
    auto& hidden = o.AddComponent<PrivateUpdater>();
    auto& last = o.AddComponent<Recorder>();
    o.AddComponent<Ticker>().journal = &f.journal;
    first.label = "R1", loud.label = "L", middle.label = "R2", last.label = "R3";
    for (Recorder* r : {&first, static_cast<Recorder*>(&loud), &middle, &last}) r->journal = &f.journal;
    hidden.journal = &f.journal;
    o.SetActive(true);
    f.Step();  // Awake, OnEnable, Start
    f.journal.lines.clear();
    f.Step();
    const std::vector<std::string> expected = {
        "R1.FixedUpdate",   "L.LoudFixedUpdate", "R2.FixedUpdate", "P.FixedUpdate",
        "R3.FixedUpdate",   "R1.Update",         "L.LoudUpdate",   "R2.Update",
        "P.Update",         "R3.Update",         "T.Update",       "R1.LateUpdate",
        "L.LoudLateUpdate", "R2.LateUpdate",     "P.LateUpdate",   "R3.LateUpdate"};
    EXPECT_EQ(f.journal.lines, expected);
}

}  // namespace
}  // namespace fd::test
