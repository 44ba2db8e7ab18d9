// A fixed workload for comparing engines on the same work: N objects updating a counter, M static box
// triggers 3 m apart, and one character capsule walking back and forth through them at 15 m/s.
// Usage: peer_workload [--bare] N M F   (F frames of 1/60 s, physics at 50 Hz)
// --bare also runs the same work as a plain loop right after the engine's run (N heap objects with one
// virtual update each; the capsule checked against the boxes in a sorted range) and prints the ratio.
// The compiler sees the only class behind that loop's calls and inlines them, as the engine's pass does
// for the components of one type standing together in its list. A second plain run ("bare-call")
// keeps one real call per object, what a dispatch through virtual calls costs, for reference.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"

namespace fd {
namespace {

class Counter : public Component {
public:
    FD_COMPONENT(Counter)
    static void Describe(TypeInfo<Counter>&) {}
    void Update() override {
        ++count;
        accumulated += GetWorld().GetTime().deltaTime;
        if (accumulated > 1e9f) accumulated = 0.0f;
    }
    long long count = 0;
    float accumulated = 0.0f;
};

class Walker : public Component {
public:
    FD_COMPONENT(Walker)
    static void Describe(TypeInfo<Walker>&) {}
    void Update() override {
        const float x = GetTransform().Position().x;
        if (x > turnHigh) direction = -1.0f;
        if (x < turnLow) direction = 1.0f;
        mover->Move({direction * cSpeed * GetWorld().GetTime().deltaTime, 0.0f, 0.0f});
    }
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }

    static constexpr float cSpeed = 15.0f;
    CharacterMover* mover = nullptr;
    float direction = 1.0f;
    float turnLow = -2.0f;
    float turnHigh = 0.0f;
    long long enters = 0;
    long long exits = 0;
};

struct RunResult {
    double buildMs = 0.0;
    double perFrameUs = 0.0;
    long long enters = 0;
    long long exits = 0;
};

RunResult RunEngine(long n, long m, long frames) {
    using Clock = std::chrono::steady_clock;
    const auto buildStart = Clock::now();
    World world;
    InstallEngineSystems(world);
    for (long i = 0; i < n; ++i) {
        SceneObject& o = world.CreateObject("Object");
        o.SetActive(false);
        o.AddComponent<Counter>();
        if (i < m) {
            o.GetTransform().SetPosition({3.0f * static_cast<float>(i), 0.0f, 0.0f});
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize({2.0f, 2.0f, 2.0f});
            box.SetTrigger(true);
        }
        o.SetActive(true);
    }
    SceneObject& capsule = world.CreateObject("Walker");
    capsule.SetActive(false);
    capsule.GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    auto& mover = capsule.AddComponent<CharacterMover>();
    mover.SetRadius(0.5f);
    mover.SetHeight(2.0f);
    mover.SetCenter({0.0f, 0.0f, 0.0f});
    mover.stepOffset = 0.0f;
    auto& walker = capsule.AddComponent<Walker>();
    walker.mover = &mover;
    walker.turnHigh = 3.0f * static_cast<float>(m - 1) + 2.0f;
    capsule.SetActive(true);
    const auto buildEnd = Clock::now();

    const float dt = 1.0f / 60.0f;
    const auto loopStart = Clock::now();
    for (long f = 0; f < frames; ++f) world.Tick(dt);
    const auto loopEnd = Clock::now();

    const double buildMs = std::chrono::duration<double, std::milli>(buildEnd - buildStart).count();
    const double perFrameUs =
        std::chrono::duration<double, std::micro>(loopEnd - loopStart).count() / static_cast<double>(frames);
    return {buildMs, perFrameUs, walker.enters, walker.exits};
}

// The plain loop: what the work costs with nothing of an engine around it.
class BareObject {
public:
    virtual ~BareObject() = default;
    virtual void Update(float dt) = 0;
};

class BareCounter final : public BareObject {
public:
    void Update(float dt) override {
        ++count;
        accumulated += dt;
        if (accumulated > 1e9f) accumulated = 0.0f;
    }
    long long count = 0;
    float accumulated = 0.0f;
};

/// Its update is kept out of line: the loop makes one call per object. A base of its own, so the first
/// plain loop keeps its single class (and stays what it was).
class BareCallObject {
public:
    virtual ~BareCallObject() = default;
    virtual void Update(float dt) = 0;
};

class BareCallCounter final : public BareCallObject {
public:
    __attribute__((noinline)) void Update(float dt) override {
        ++count;
        accumulated += dt;
        if (accumulated > 1e9f) accumulated = 0.0f;
    }
    long long count = 0;
    float accumulated = 0.0f;
};

template <class Base, class Object>
RunResult RunBare(long n, long m, long frames) {
    using Clock = std::chrono::steady_clock;
    const auto buildStart = Clock::now();
    std::vector<std::unique_ptr<Base>> objects;
    objects.reserve(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) objects.push_back(std::make_unique<Object>());
    // Box centres along x (half size 1, the same boxes as the engine's run), sorted for the range query.
    std::vector<float> boxX(static_cast<size_t>(m));
    for (long i = 0; i < m; ++i) boxX[static_cast<size_t>(i)] = 3.0f * static_cast<float>(i);
    std::vector<char> inside(static_cast<size_t>(m), 0);
    std::vector<long> touching, previous;
    const auto buildEnd = Clock::now();

    constexpr float cRadius = 0.5f, cHalf = 1.0f, cStep = 0.02f;
    const float turnLow = -2.0f, turnHigh = 3.0f * static_cast<float>(m - 1) + 2.0f;
    float x = -2.0f, direction = 1.0f, accumulator = 0.0f;
    long long enters = 0, exits = 0;
    const float dt = 1.0f / 60.0f;
    const auto loopStart = Clock::now();
    for (long f = 0; f < frames; ++f) {
        accumulator += dt;
        while (accumulator >= cStep) {
            accumulator -= cStep;
            // The capsule's x extent against the sorted boxes: only those whose range meets it.
            touching.clear();
            auto first = std::lower_bound(boxX.begin(), boxX.end(), x - cRadius - cHalf);
            for (auto it = first; it != boxX.end() && *it <= x + cRadius + cHalf; ++it)
                touching.push_back(static_cast<long>(it - boxX.begin()));
            for (long i : touching)
                if (!inside[static_cast<size_t>(i)]) inside[static_cast<size_t>(i)] = 1, ++enters;
            for (long i : previous)
                if (std::find(touching.begin(), touching.end(), i) == touching.end())
                    inside[static_cast<size_t>(i)] = 0, ++exits;
            std::swap(previous, touching);
        }
        for (auto& o : objects) o->Update(dt);
        if (x > turnHigh) direction = -1.0f;
        if (x < turnLow) direction = 1.0f;
        x += direction * Walker::cSpeed * dt;
    }
    const auto loopEnd = Clock::now();
    const double buildMs = std::chrono::duration<double, std::milli>(buildEnd - buildStart).count();
    const double perFrameUs =
        std::chrono::duration<double, std::micro>(loopEnd - loopStart).count() / static_cast<double>(frames);
    return {buildMs, perFrameUs, enters, exits};
}

int Run(long n, long m, long frames, bool bare) {
    const RunResult e = RunEngine(n, m, frames);
    std::printf("familyday N=%ld M=%ld F=%ld build_ms=%.1f loop_per_frame_us=%.1f enters=%lld exits=%lld\n",
                n, m, frames, e.buildMs, e.perFrameUs, e.enters, e.exits);
    if (bare) {
        const RunResult b = RunBare<BareObject, BareCounter>(n, m, frames);
        std::printf(
            "bare N=%ld M=%ld F=%ld build_ms=%.1f loop_per_frame_us=%.1f enters=%lld exits=%lld "
            "ratio=%.2f\n",
            n, m, frames, b.buildMs, b.perFrameUs, b.enters, b.exits,
            b.perFrameUs > 0.0 ? e.perFrameUs / b.perFrameUs : 0.0);
        const RunResult c = RunBare<BareCallObject, BareCallCounter>(n, m, frames);
        std::printf(
            "bare-call N=%ld M=%ld F=%ld build_ms=%.1f loop_per_frame_us=%.1f enters=%lld exits=%lld "
            "ratio=%.2f\n",
            n, m, frames, c.buildMs, c.perFrameUs, c.enters, c.exits,
            c.perFrameUs > 0.0 ? e.perFrameUs / c.perFrameUs : 0.0);
    }
    return 0;
}

}  // namespace
}  // namespace fd

int main(int argc, char** argv) {
    bool bare = false;
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
        bare = true;
        --argc;
        ++argv;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: peer_workload [--bare] N M F\n");
        return 2;
    }
    char* end = nullptr;
    long values[3];
    for (int i = 0; i < 3; ++i) {
        values[i] = std::strtol(argv[i + 1], &end, 10);
        if (*end != '\0' || values[i] <= 0) {
            std::fprintf(stderr, "peer_workload: argument %d ('%s') must be a positive whole number\n", i + 1,
                         argv[i + 1]);
            return 2;
        }
    }
    if (values[1] > values[0]) {
        std::fprintf(stderr, "peer_workload: M (%ld) cannot exceed N (%ld)\n", values[1], values[0]);
        return 2;
    }
    return fd::Run(values[0], values[1], values[2], bare);
}
