// Shared test components and the frame-stepping fixture.
#include "support/Recorder.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineTypes.h"

namespace fd::test {

// Matches whole lines, so "A.Update" does not count "A.UpdateX" or another label's updates.
int Journal::Count(const std::string& s) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), s));
}

int Journal::IndexOf(const std::string& s) const {
    auto it = std::find(lines.begin(), lines.end(), s);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

// `journal` is not described here: it is a plain pointer that MakeRecorder sets in code, and Note
// drops its lines while it is null.
void Recorder::Describe(TypeInfo<Recorder>& t) {
    FD_FIELD(t, label);
    FD_FIELD(t, number);
    FD_FIELD(t, speed);
    FD_FIELD(t, words);
    FD_FIELD(t, other);
    FD_FIELD(t, place);
    FD_FIELD(t, peer);
    FD_FIELD(t, list);
    FD_OP(t, Ping);
    FD_OP(t, Mark);
    FD_OP(t, Count);
}

const TypeRegistry& TestTypes() {
    // Built on the first call and shared by every later one, so callers may hold on to the
    // reference.
    static const TypeRegistry types = [] {
        TypeRegistry r = EngineTypes();
        r.Register<Recorder>();
        r.Register<Thrower>();
        return r;
    }();
    return types;
}

WorldFixture::WorldFixture() {
    world.SetTypes(TestTypes());
    world.GetTrace().SetKeepInMemory(true);
}

void WorldFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(dt);
}

void WorldFixture::StepSeconds(double seconds) {
    // Rounded to the nearest whole frame, since the float `dt` can leave the quotient just under
    // it: 1 s gives 59.999997, so 60 steps.
    Step(static_cast<int>(std::lround(seconds / dt)));
}

Recorder& WorldFixture::MakeRecorder(const std::string& label, Transform* parent) {
    // Built inactive so the journal is in place before Awake.
    SceneObject& o = world.CreateObject(label, parent);
    o.SetActive(false);
    Recorder& r = o.AddComponent<Recorder>();
    // Set before the object is switched on, or the first lines would carry the default label "R"
    // instead of the one the test looks for.
    r.label = label;
    r.journal = &journal;
    o.SetActive(true);
    return r;
}

}  // namespace fd::test
