// The game fixture: real scene files, real components, no window.
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/ads/AdsSystem.h"

namespace fd::test {

// The world keeps a pointer to `store` and the listener captures `this`, so the fixture must stay
// in place while they are in use.
GameFixture::GameFixture(Ads ads) {
    world.SetTypes(GameTypes());
    world.SetStore(&store);
    world.SetSceneDir(std::filesystem::path(FD_CONTENT_DIR) / "scenes");
    world.GetTrace().SetKeepInMemory(true);
    InstallEngineSystems(world);
    if (ads == Ads::Installed) world.AddSystem<AdsSystem>(world);
    store.SetListener([this](const StoreEvent& e) {
        // A deleteAll event concerns no single key, so it is traced as an op instead of a key and
        // value.
        if (world.GetTrace().Wants("store"))
            world.GetTrace().Emit("store", e.deleteAll ? nlohmann::json{{"op", "deleteAll"}}
                                                       : nlohmann::json{{"key", e.key}, {"value", e.value}});
    });
}

void GameFixture::Load(const std::string& scene) {
    const std::string err = world.LoadSceneNow(scene).Error();
    // ASSERT_EQ returns from Load only: the test is marked failed, but the caller runs on.
    ASSERT_EQ(err, "") << "loading " << scene;
}

void GameFixture::StartLevel(int level) {
    // Stored before the load, so whatever reads "Level" while the scene comes up sees the new
    // number.
    store.SetInt("Level", level);
    Load("MainScene");
}

void GameFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(dt);
}

void GameFixture::StepSeconds(double seconds) {
    // Rounded, not truncated: the float `dt` is slightly above 1/60, so 0.5 s gives 29.999998,
    // which must become 30 frames.
    Step(static_cast<int>(std::lround(seconds / dt)));
}

SceneObject& GameFixture::Obj(const std::string& path) {
    SceneObject* o = world.Find(path);
    if (!o) {
        ADD_FAILURE() << "no object " << path;
        // The return type is a reference, so with no object to return only a throw can end the
        // call.
        throw std::runtime_error("no object " + path);
    }
    return *o;
}

bool GameFixture::Active(const std::string& path) {
    return Obj(path).ActiveInHierarchy();
}

void GameFixture::Press(const std::string& path) {
    Button* b = Obj(path).GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path << " has no Button";
    b->Press();
}

}  // namespace fd::test
