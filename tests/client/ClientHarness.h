// The client under a real X server: an Xvfb started once per test program, and a game run in a
// real window that a test steps frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "client/ClientHost.h"
#include "support/TempDir.h"

namespace fd::test {

/// Starts Xvfb (1280 x 720 x 24, a display number it picks itself) the first time it is called and
/// points DISPLAY at it; sound goes to SDL's dummy device. Returns why there is no X server, or empty.
std::string NeedXServer();

#define FD_NEED_X_SERVER()                                           \
    do {                                                             \
        if (const std::string why = NeedXServer(); !why.empty())     \
            GTEST_SKIP() << "no X server could be started: " << why; \
    } while (0)

/// One launch of the game in a window, stepped by the test at a fixed dt.
class WindowedRun {
public:
    /// `sceneDir` empty: the game's own scenes.
    WindowedRun(const std::string& scene, std::vector<std::pair<std::string, int>> settings = {},
                glm::ivec2 size = {1280, 720}, std::filesystem::path sceneDir = {});
    /// Empty when the window and the game are up; else why not (the test fails on it).
    const std::string& Error() const { return mError; }
    /// Events in, the game's frame, the picture out: `frames` times.
    void Frames(int frames);
    /// Frames until no full-screen ad's stand-in card covers the screen (at most 10 s of game time), as
    /// a person waits for an interstitial to go before tapping on.
    void WaitForAds();
    App& GetApp() { return *mApp; }
    World& GetWorld() { return mApp->GetWorld(); }
    client::ClientHost& Host() { return *mHost; }
    SceneObject& Obj(const std::string& path);

    float dt = 1.0f / 60.0f;

private:
    TempDir mDir;
    std::unique_ptr<client::ClientHost> mHost;  // before the app: the world's sink points into it
    std::unique_ptr<App> mApp;
    std::string mError;
};

/// Mean colour of the pixels in [x0, x1) x [y0, y1) of `image`, 0..1.
glm::vec4 MeanColour(const client::Image& image, glm::ivec2 from, glm::ivec2 to);
/// How many pixels in the rectangle are within `tolerance` (0..1 per channel) of `colour`'s rgb.
int CountNear(const client::Image& image, glm::ivec2 from, glm::ivec2 to, glm::vec3 colour, float tolerance);

}  // namespace fd::test
