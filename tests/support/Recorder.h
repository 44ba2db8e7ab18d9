// Test components that record the engine's calls into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace fd::test {

/// Lines like "A.Update" in call order.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    int Count(const std::string& s) const;
    /// Index of the first occurrence, or -1.
    int IndexOf(const std::string& s) const;
};

/// Records every lifecycle callback and has two operations to schedule: "Ping" and "Mark".
class Recorder : public Component {
public:
    FD_COMPONENT(Recorder)
    static void Describe(TypeInfo<Recorder>& t);

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void Mark() { Note("Mark@" + std::to_string(GetWorld().GetTime().frameCount)); }
    void Count(int n) { Note("Count" + std::to_string(n)); }

    void Note(const std::string& what) {
        if (journal) journal->Add(label + "." + what);
    }

    Journal* journal = nullptr;
    std::string label = "R";
    int number = 0;
    float speed = 0.0f;
    std::string words;
    Ref<SceneObject> other;
    Ref<Transform> place;
    Ref<Recorder> peer;
    std::vector<Ref<SceneObject>> list;
};

/// Throws from Update (a missing reference), to test fault isolation.
class Thrower : public Component {
public:
    FD_COMPONENT(Thrower)
    static void Describe(TypeInfo<Thrower>& t) { FD_FIELD(t, missing); }
    void Update() override { missing->SetActive(false); }
    Ref<SceneObject> missing;
};

/// The engine's types and the test types: a table built once, for World::SetTypes.
const TypeRegistry& TestTypes();

/// A world stepped frame by frame at a fixed dt (1/60 s unless told).
class WorldFixture {
public:
    WorldFixture();
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    World world;
    Journal journal;
    float dt = 1.0f / 60.0f;
    /// A root object with a Recorder labelled `label`.
    Recorder& MakeRecorder(const std::string& label, Transform* parent = nullptr);
};

}  // namespace fd::test
