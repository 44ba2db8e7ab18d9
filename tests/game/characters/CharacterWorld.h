// A world with the game's types for the character, camera and prop tests, and small builders.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "game/GameTypes.h"

namespace fd::test {

inline void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tol = 1e-4f,
                      const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

/// The object's component of type T; throws (failing the test) when there is none.
template <class T>
T& Comp(const SceneObject& o) {
    T* t = o.GetComponent<T>();
    if (!t) throw std::runtime_error(o.Name() + " has no " + TypeOf<T>().Name());
    return *t;
}

/// The mesh of the object's MeshFilter; throws when there is no filter or no mesh.
inline const Mesh& MeshOf(const SceneObject& o) {
    const auto& mesh = Comp<MeshFilter>(o).mesh;
    if (!mesh) throw std::runtime_error(o.Name() + " has a MeshFilter without a mesh");
    return *mesh;
}

/// Angle between two rotations, degrees.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
}

/// Frames of a fixed dt, with the engine's physics installed; objects are built inactive so fields are set
/// before Awake, then switched on.
class CharacterWorld {
public:
    CharacterWorld() {
        world.SetTypes(GameTypes());
        world.GetTrace().SetKeepInMemory(true);
        InstallEngineSystems(world);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(dt);
    }
    /// An inactive object at `position`; call Activate when its components are set up.
    SceneObject& Make(const std::string& name, const glm::vec3& position = glm::vec3(0.0f),
                      Transform* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent);
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        return o;
    }
    static void Activate(SceneObject& o) { o.SetActive(true); }
    /// The object at a path or unique name; throws when there is none.
    SceneObject& Obj(const std::string& path) const {
        SceneObject* o = world.Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    /// Number of error lines that mention `fragment`.
    int Errors(const std::string& fragment) {
        int n = 0;
        for (const auto& line : world.GetLog().Lines())
            if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    World world;
    float dt = 1.0f / 60.0f;
};

}  // namespace fd::test
