// A world running the game's real scenes from content/scenes, with an in-memory settings store.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

namespace fd::test {

class GameFixture {
public:
    enum class Ads { Installed, None };
    /// With Ads::Installed the world has an ad system with every source ready.
    explicit GameFixture(Ads ads = Ads::Installed);
    /// Loads a scene of content/scenes at once; fails the test on a load error.
    void Load(const std::string& scene);
    /// Writes "Level" and loads the gameplay scene.
    void StartLevel(int level);
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    /// The object at a path or unique name; fails the test when missing.
    SceneObject& Obj(const std::string& path);
    bool Active(const std::string& path);
    /// The component of type T on the object at `path`; fails the test when either is missing.
    template <class T>
    T& Comp(const std::string& path) {
        T* c = Obj(path).GetComponent<T>();
        if (!c) {
            ADD_FAILURE() << path << " has no " << TypeOf<T>().Name();
            throw std::runtime_error(path + " has no " + TypeOf<T>().Name());
        }
        return *c;
    }
    /// Presses a button now (as the input phase would).
    void Press(const std::string& path);

    SettingsStore store;
    World world;
    float dt = 1.0f / 60.0f;
};

}  // namespace fd::test
