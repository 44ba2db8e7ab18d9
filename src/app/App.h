// One launch of the game: a new world (with fresh world-local values), the settings store, the world and its first scene.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/FrameProfiler.h"
#include "app/InputTap.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

namespace fd {

/// Where the trace goes. With no stream, no listener and keepInMemory false, nothing is built.
struct TraceOptions {
    std::ostream* stream = nullptr;  ///< JSON Lines; not owned, must outlive the App
    std::set<std::string> filter;    ///< kinds kept; empty keeps all
    bool keepInMemory = false;       ///< Trace::Events() for tests
    std::vector<std::function<void(const nlohmann::json&)>> listeners;  ///< narration and the like
};

struct AppOptions {
    std::string firstScene = "MainMenu";
    /// --data-dir; when absent the usual per-user directory (ResolveDataDir) is used.
    std::optional<std::filesystem::path> dataDir;
    /// --set values, applied in order before the first scene loads (a later one for a key wins).
    std::vector<std::pair<std::string, int>> settings;
    /// --ads MODE as given; read by the ad code's systems through App::Options().
    std::string adsMode;
    std::filesystem::path sceneDir = FD_CONTENT_DIR "/scenes";
    TraceOptions trace;
    /// Print log warnings and errors to stderr as well.
    bool echoLog = false;
    /// Called once the world has its store, scene folder and store flushing, before the first scene
    /// loads: the place for later code (the ad simulator, autoplay) to add its systems.
    std::function<void(World&)> installSystems;
    /// Times the world's frames from before the first scene loads (its load is in the profile), until
    /// the App goes. Not owned; it must outlive the App. Null: no timing.
    FrameProfiler* profiler = nullptr;
    /// The component types the world is given (World::SetTypes); null for the game's, GameTypes().
    const TypeRegistry* types = nullptr;
};

class App {
public:
    /// Gives the world the game's types, opens the store (its warnings go to
    /// the log), applies the --set values, builds the world and loads the first scene. A scene that does
    /// not load is an error, and then nothing has been saved to the store.
    static Result<std::unique_ptr<App>> Launch(const AppOptions& options);

    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    World& GetWorld() { return *mWorld; }
    /// Where the window's and the script's input reach the world (and a recording taps it).
    InputTap& Tap() { return *mTap; }
    /// AppOptions::profiler: null when the run is not timed.
    FrameProfiler* Profiler() const { return mOptions.profiler; }
    SettingsStore& Store() { return mStore; }
    const AppOptions& Options() const { return mOptions; }
    /// One frame of `dt` seconds (World::Tick); the store is saved at its end when it was written.
    void Frame(float dt) { mWorld->Tick(dt); }

private:
    explicit App(AppOptions options) : mOptions(std::move(options)) {}

    AppOptions mOptions;
    SettingsStore mStore;  // declared before the world: the world points at it
    std::unique_ptr<World> mWorld;
    std::unique_ptr<InputTap> mTap;
};

}  // namespace fd
