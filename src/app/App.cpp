// App launch. The order matters: the types before anything reads them, the store before the
// first scene (its Awake may read a level number), the trace before the first event.
#include "app/App.h"

#include "engine/EngineTypes.h"
#include "engine/store/DataDir.h"
#include "game/GameTypes.h"
#include "game/ads/AdsSystem.h"
#include "packages/ads/AdsMode.h"

namespace fd {

namespace {

/// Saves the store at the end of every frame that wrote to it. A failed save is logged once per
/// distinct failure (the store stays dirty and the next frame retries) and never stops the game.
class StoreFlusher : public WorldSystem {
public:
    void EndOfFrame(World& world) override {
        SettingsStore& store = world.Store();
        if (!store.IsDirty()) return;
        const Result<void> saved = store.Flush();
        if (!saved.Ok() && saved.Error() != mLastError)
            world.GetLog().Error("settings not saved: " + saved.Error());
        mLastError = saved.Error();
    }

private:
    std::string mLastError;
};

}  // namespace

App::~App() {
    // The world goes first (after the feed, which holds pointers into it): its objects may still
    // reach the store while they are torn down.
    mTap.reset();
    if (mOptions.profiler && mWorld) mOptions.profiler->Detach(*mWorld);
    mWorld.reset();
    mStore.SetListener({});
}

Result<std::unique_ptr<App>> App::Launch(const AppOptions& options) {
    // A bad --ads is an input error, found before the store is opened. No flag: every source fills.
    const ads::AdsModeParse adsMode = ads::ParseAdsMode(options.adsMode.empty() ? "all" : options.adsMode);
    if (!adsMode.Ok()) return Fail("--ads " + options.adsMode + ": " + adsMode.error);

    std::unique_ptr<App> app(new App(options));
    std::vector<std::string> warnings;
    app->mStore = SettingsStore::Open(ResolveDataDir(options.dataDir), warnings);
    for (const auto& [key, value] : options.settings) app->mStore.SetInt(key, value);

    app->mWorld = std::make_unique<World>();
    World& world = *app->mWorld;
    app->mTap = std::make_unique<InputTap>(world);
    world.SetTypes(options.types ? *options.types : GameTypes());
    Trace& trace = world.GetTrace();
    trace.SetFilter(options.trace.filter);
    trace.SetStream(options.trace.stream);
    trace.SetKeepInMemory(options.trace.keepInMemory);
    for (const auto& listener : options.trace.listeners) trace.AddListener(listener);
    world.GetLog().SetEcho(options.echoLog);
    for (const auto& w : warnings) world.GetLog().Warning(w);

    world.SetStore(&app->mStore);
    world.SetSceneDir(options.sceneDir);
    InstallEngineSystems(world);
    world.AddSystem<StoreFlusher>();
    world.AddSystem<AdsSystem>(world, adsMode.mode);
    app->mStore.SetListener([&trace](const StoreEvent& e) {
        if (!trace.Wants("store")) return;
        if (e.deleteAll)
            trace.Emit("store", {{"op", "deleteAll"}});
        else
            trace.Emit("store", {{"key", e.key}, {"value", e.value}});
    });
    if (options.installSystems) options.installSystems(world);
    if (options.profiler) options.profiler->Attach(world);

    if (auto loaded = world.LoadSceneNow(options.firstScene); !loaded.Ok()) {
        std::string message = "cannot load scene '" + options.firstScene + "': " + loaded.Error();
        // Into the trace, so a trace file says why it ends here; the caller prints it to the person.
        world.GetLog().SetEcho(false);
        world.GetLog().Error(message);
        return Fail(std::move(message));
    }
    return app;
}

}  // namespace fd
