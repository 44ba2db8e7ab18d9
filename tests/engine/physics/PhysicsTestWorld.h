// A physics world for tests: a floor, helpers that make common bodies, and a stepper that keeps every
// step's events so a test can ask for one pair's phases in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace fd::test {

constexpr float cStep = 0.02f;

class PhysicsTestWorld : public ::testing::Test {
public:
    PhysicsWorld world;
    /// Every step's events, step by step.
    std::vector<std::vector<PhysicsEvent>> steps;

    BodyId Make(const BodyDesc& desc) {
        const Result<BodyId> r = world.CreateBody(desc);
        EXPECT_TRUE(r.Ok()) << r.Error();
        return r.Ok() ? r.Value() : BodyId{};
    }
    /// A flat floor, `halfSize` metres each way from the origin, its top at `top`.
    BodyId Floor(float top = 0.0f, float halfSize = 20.0f) {
        BodyDesc d;
        d.shape = ShapeDesc::Box({halfSize, 0.5f, halfSize});
        d.position = {0.0f, top - 0.5f, 0.0f};
        return Make(d);
    }
    BodyId StaticBox(glm::vec3 center, glm::vec3 half, bool trigger = false) {
        BodyDesc d;
        d.shape = ShapeDesc::Box(half);
        d.position = center;
        d.trigger = trigger;
        return Make(d);
    }
    /// An upright kinematic mover capsule whose origin is at its feet.
    BodyId Character(glm::vec3 feet, float radius = 0.4f, float height = 1.8f) {
        BodyDesc d;
        d.shape = ShapeDesc::Capsule(radius, height, {0.0f, height * 0.5f, 0.0f});
        d.kind = BodyKind::Kinematic;
        d.mover = true;
        d.position = feet;
        return Make(d);
    }

    void StepOnce() { steps.push_back(world.Step(cStep)); }
    void StepFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / cStep + 0.5f); ++i) StepOnce();
    }

    /// One letter a step for the pair's event of that kind: E(nter), S(tay), X (exit), '.' for none.
    std::string Phases(BodyId x, BodyId y, PhysicsEventKind kind) const {
        BodyId a = x < y ? x : y;
        BodyId b = x < y ? y : x;
        std::string out;
        for (const auto& events : steps) {
            char c = '.';
            for (const PhysicsEvent& e : events) {
                if (e.kind != kind || e.a != a || e.b != b) continue;
                c = e.phase == PhysicsEventPhase::Enter  ? 'E'
                    : e.phase == PhysicsEventPhase::Stay ? 'S'
                                                         : 'X';
            }
            out += c;
        }
        return out;
    }
    std::size_t EventCount() const {
        std::size_t n = 0;
        for (const auto& events : steps) n += events.size();
        return n;
    }
};

}  // namespace fd::test
