// The windowed client: an SDL2 window with an OpenGL 3.3 core context, drawing the view's frame,
// turning the window's events into the engine's input and playing the game's sounds.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/FrameHost.h"
#include "client/Png.h"
#include "engine/input/Input.h"

namespace fd {
struct CommandLine;
}

namespace fd::client {

class Mixer;
class Renderer;

struct WindowOptions {
    int width = 1280;  ///< pixels [Limit: 1..16384]
    int height = 720;
    bool fullscreen = false;
    /// Frames advance by the run's --dt and are drawn as fast as they can be (screenshots, tests,
    /// the bench); otherwise by the time that really passed, held to 0.1 s at most.
    bool fixedSteps = false;
    /// Written from the last frame of the run.
    std::optional<std::filesystem::path> screenshot;
    /// Sound through the audio device; a screenshot run has no use for it.
    bool sound = true;
    /// The debug overlay (F3 toggles it) is on from the first frame.
    bool overlay = false;
    /// Store links are handed to the desktop (only market: and https: ones); tests switch it off.
    bool openLinks = true;
    std::filesystem::path spritePalette = FD_CONTENT_DIR "/ui/sprites.json";
    std::filesystem::path iconAtlas = FD_CONTENT_DIR "/ui/icons.json";
    std::string title = "Family Day";
};

/// True for the addresses the client hands to the desktop: market: and https: ones.
bool MayOpenLink(std::string_view url);

class ClientHost : public FrameHost {
public:
    /// Opens the window, the GL context, the font and the sound (no sound device: silent, with a log
    /// line once the game is attached). Fails saying why when the window, GL 3.3 core, the sprite palette
    /// or the font cannot be had.
    static Result<std::unique_ptr<ClientHost>> Open(const WindowOptions& options);
    ~ClientHost() override;

    void Attach(App& app) override;
    bool BeginFrame() override;
    double FrameSeconds(double fixedDt) override;
    void EndFrame(bool last) override;
    glm::ivec2 ScreenSize() const override;
    void ClickAt(glm::vec2 point) override;
    void TypeKey(Key key, bool down) override { PushKey(key, down); }
    Result<void> Finish() override;

    /// Puts a left mouse button press or release at `point` (drawable pixels) into the window's event
    /// queue, as the mouse would; ClickAt is a press and a release.
    void PushMouseButton(glm::vec2 point, bool down);
    /// Puts a key press or release into the window's event queue, as the keyboard would.
    void PushKey(Key key, bool down);
    /// Keeps a copy of every frame's pixels (LastFrame) from now on.
    void KeepFrames(bool keep);
    const Image& LastFrame() const;
    /// Turns the debug overlay on or off, as F3 does.
    void ShowOverlay(bool on);
    bool OverlayShown() const;
    /// Null when the game runs silent.
    Mixer* GetMixer() const;
    const Renderer& GetRenderer() const;
    Renderer& GetRenderer();

    struct Impl;

private:
    explicit ClientHost(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

/// The program's window for a run of `options` (its --window, --fullscreen and --screenshot).
Result<std::unique_ptr<FrameHost>> OpenWindow(const CommandLine& options);

}  // namespace fd::client
