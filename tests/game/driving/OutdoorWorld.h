// The outdoor course scene with its task panel confirmed, one physics step a frame, and helpers that
// move the player and the car the way the game does (the car by driving it).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameManager.h"
#include "game/tasks/DirectionCheckpoint.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DriveControls.h"
#include "engine/physics/BoxCollider.h"
#include "support/GameFixture.h"

namespace fd::test {

struct OutdoorWorld : GameFixture {
    OutdoorWorld() {
        dt = 0.02f;  // one physics step a frame
        Load("OutdoorCourse");
        Step();
        Press("Canvas/InfoBox/OKButton");
        Step();
    }

    GameManager& Gm() { return *GameManager::Instance; }
    SceneObject& Mom() { return Obj("Mom"); }
    SceneObject& Car() { return Obj("Car"); }
    CarController& Controller() { return Comp<CarController>("Car"); }
    RigidBody& CarBody() { return Comp<RigidBody>("Car"); }
    double Now() const { return world.GetTime().time; }

    /// The player puts herself at `pos` (as a script's place does); trigger events follow on the next step.
    void PlacePlayer(glm::vec3 pos) { Mom().GetTransform().SetPosition(pos); }

    /// Gets into the car through the street's first car-enter checkpoint, as its button would.
    void EnterCar() {
        Comp<DirectionCheckpoint>("Level00/CarEnterCheckpoint").f_CarEnter();
        Step();
    }
    /// Full throttle until `until` returns true or `seconds` have passed; the throttle is let go after.
    template <class F>
    void DriveUntil(F until, double seconds = 8.0) {
        DriveControls& pedals = *Obj("Canvas/DriveCanvas").GetComponent<DriveControls>();
        pedals.Throttle(100);
        for (double t = 0; t < seconds && !until(); t += dt) Step();
        pedals.ReleaseAll();
    }

    /// A moving box (kinematic body) tagged `tag`, 1 m across, placed at `pos`.
    SceneObject& Intruder(const std::string& tag, glm::vec3 pos) {
        SceneObject& o = world.CreateObject("Intruder" + tag);
        o.SetActive(false);
        o.SetTag(tag);
        o.GetTransform().SetPosition(pos);
        o.AddComponent<RigidBody>().isKinematic = true;
        o.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        o.SetActive(true);
        return o;
    }

    /// Game time of the first trace event of `kind` with all of `match`'s fields, after `after`.
    std::optional<double> First(const std::string& kind, const nlohmann::json& match, double after = -1.0) {
        for (const auto& e : world.GetTrace().Of(kind)) {
            if (e["t"].get<double>() <= after) continue;
            bool all = true;
            for (auto& [k, v] : match.items())
                if (!e.contains(k) || e[k] != v) all = false;
            if (all) return e["t"].get<double>();
        }
        return std::nullopt;
    }
    int Successes() { return world.GetLog().Count("Success Fun"); }
    /// True when an error line contains every one of `parts`.
    bool ErrorNames(std::initializer_list<std::string> parts) {
        for (const auto& line : world.GetLog().Lines()) {
            if (line.level != LogLevel::Error) continue;
            bool all = true;
            for (const auto& p : parts) all = all && line.text.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

}  // namespace fd::test
