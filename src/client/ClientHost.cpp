// The window's frame: events in (keyboard, mouse, fingers, gamepad), the game's frame, then the
// picture and the sound out. Sections: opening, events, keyboard and gamepad, drawing.
#include "client/ClientHost.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DebugOverlay.h"
#include "app/FrameProfiler.h"
#include "app/InputTap.h"
#include "client/Gl.h"
#include "client/Mixer.h"
#include "client/Renderer.h"
#include "client/TextRaster.h"
#include "engine/store/Options.h"
#include "engine/ui/PointerRouter.h"
#include "engine/view/FrameHits.h"
#include "engine/view/FrameView.h"
#include "engine/view/IconAtlas.h"
#include "engine/view/SpritePalette.h"

namespace fd::client {

namespace {

// Letters and the digits 1 to 9 are turned over by their distance from the start of the run, so
// both enums must keep those runs unbroken and in the same order: SDL_SCANCODE_C is 2 past A and
// gives Key::A + 2. A key with no counterpart gives nullopt, which OnKey drops.
std::optional<Key> KeyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
    // 0 needs a case of its own because SDL numbers it after 9, not before 1.
    switch (s) {
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        // Android's back button arrives as this scancode, so it acts as Escape.
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        default:
            return std::nullopt;
    }
}

// The way back from KeyOf, for PushKey, which has to put a real scancode into SDL's queue. A key
// added to one table belongs in the other too, or a pushed key will not survive the round trip.
// Escape comes back as the Escape key, never as the back button.
SDL_Scancode ScancodeOf(Key k) {
    const int i = static_cast<int>(k);
    if (k >= Key::A && k <= Key::Z)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (i - static_cast<int>(Key::A)));
    if (k >= Key::Alpha1 && k <= Key::Alpha9)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (i - static_cast<int>(Key::Alpha1)));
    switch (k) {
        case Key::Alpha0:
            return SDL_SCANCODE_0;
        case Key::Escape:
            return SDL_SCANCODE_ESCAPE;
        case Key::Space:
            return SDL_SCANCODE_SPACE;
        case Key::Return:
            return SDL_SCANCODE_RETURN;
        case Key::Backspace:
            return SDL_SCANCODE_BACKSPACE;
        case Key::Tab:
            return SDL_SCANCODE_TAB;
        case Key::LeftShift:
            return SDL_SCANCODE_LSHIFT;
        case Key::RightShift:
            return SDL_SCANCODE_RSHIFT;
        case Key::LeftControl:
            return SDL_SCANCODE_LCTRL;
        case Key::UpArrow:
            return SDL_SCANCODE_UP;
        case Key::DownArrow:
            return SDL_SCANCODE_DOWN;
        case Key::LeftArrow:
            return SDL_SCANCODE_LEFT;
        case Key::RightArrow:
            return SDL_SCANCODE_RIGHT;
        default:
            // KeyOf has no entry for this scancode, so a pushed key that ends up here is dropped
            // when the event is handled.
            return SDL_SCANCODE_UNKNOWN;
    }
}

/// A notice of the window's own (what it runs on, a link it did not open) goes to the log but not the
/// trace: the trace is the game's, the same in the window and in a headless replay of a recording.
void WindowNotice(World& world, LogLevel level, const std::string& text) {
    Log& log = world.GetLog();
    // The trace is detached for this one line only and must be put back below, or the game's own
    // later log lines would be missing from it.
    log.SetTrace(nullptr);
    log.Write(level, text);
    log.SetTrace(&world.GetTrace());
}

}  // namespace

bool MayOpenLink(std::string_view url) {
    return url.rfind("market:", 0) == 0 || url.rfind("https:", 0) == 0;
}

// All the window's state, kept out of the header so that SDL and GL types stay in this file. Open
// fills in the window, the context and what draws and plays; Attach adds the game. GetWorld and
// Feed follow `app` without a check, so the frame calls may come only after Attach.
struct ClientHost::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Why there is no mixer. Open has no log to write to yet, so the reason waits here until
    // Attach.
    std::string soundError;
    SpritePalette palette;
    std::unique_ptr<TextRaster> text;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Mixer> mixer;
    App* app = nullptr;
    FrameProfiler* profiler = nullptr;      // the run's; null when it is not timed
    std::unique_ptr<DebugOverlay> overlay;  // made the first time it shows
    bool overlayOn = false;
    glm::vec2 mouse{0.0f};  // where the mouse is, drawable pixels

    // Both are filled on demand by View and emptied by BeginFrame. The hits are built over the
    // view, so they must go first and may never outlive it.
    std::optional<FrameView> eventView;  // the frame as it stood when this frame's events came in
    std::optional<FrameHits> eventHits;  // over eventView
    bool rightHeld = false;
    // Keyed by instance id, since that is what the removal event carries.
    std::map<SDL_JoystickID, SDL_GameController*> pads;

    Uint64 lastTicks = 0;
    std::string screenshotError;
    bool screenshotTaken = false;
    bool keepFrames = false;
    Image lastFrame;
    int appliedFullscreen = -1;  // the options as last applied; -1 before the first frame
    int appliedShadows = options::cShadows.fallback;        // the renderer starts with its shadows on
    int appliedScale = options::cResolutionScale.fallback;  // and at full resolution

    /// The player's graphics options from the settings store, applied when they change (so a test or a
    /// tool that sets the renderer itself keeps its setting until the player changes the option).
    void ApplyOptions() {
        World& world = GetWorld();
        // Without a settings store the window keeps what it was opened with.
        if (!world.HasStore()) return;
        const SettingsStore& store = world.Store();
        const int shadows = options::cShadows.Read(store);
        const int scale = options::cResolutionScale.Read(store);
        // Compared with the values last applied, not with the renderer's own, so a frame in which
        // the player changed nothing leaves the renderer alone.
        if (shadows != appliedShadows || scale != appliedScale) {
            // The scale is stored in percent: 75 reaches the renderer as 0.75.
            renderer->SetQuality({shadows != 0, static_cast<float>(scale) / 100.0f});
            appliedShadows = shadows;
            appliedScale = scale;
        }
        const int fullscreen = options::cFullscreen.Read(store);
        // The first frame keeps the window the command line asked for unless the option says fullscreen.
        if (fullscreen != appliedFullscreen && (appliedFullscreen >= 0 || fullscreen == 1)) {
            if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
                WindowNotice(world, LogLevel::Warning,
                             std::string("the window could not change its fullscreen: ") + SDL_GetError());
        }
        // Noted even when SDL refused the change, so a failure is logged once and not again on
        // each frame. On the first frame this also turns -1 into a real value, after which any
        // change of the option is followed both ways.
        appliedFullscreen = fullscreen;
    }

    // The order matters: the renderer goes while the GL context still exists, and before the text
    // raster it was created with; then the pads, the context, the window and at last the SDL
    // subsystems. Open can give up halfway, so the context and the window may be null here.
    ~Impl() {
        mixer.reset();
        renderer.reset();
        text.reset();
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    World& GetWorld() const { return app->GetWorld(); }
    /// Every input goes through the feed: that is where a recording is taken.
    InputTap& Feed() const { return app->Tap(); }
    // Held to at least 1 by 1, so that a window without area never gives a zero size to divide by
    // or to build a view from.
    glm::ivec2 Drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {std::max(w, 1), std::max(h, 1)};
    }
    /// Window coordinates (events) to drawable pixels (the view), which differ on high-density screens.
    glm::vec2 ToPixels(float x, float y) const {
        // A pure scaling without an offset, so it serves for movements as well as positions. With
        // a window 800 wide and a drawable 1600 wide, x = 100 becomes 100 * 1600 / 800 = 200.
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const glm::vec2 d(Drawable());
        return {x * d.x / static_cast<float>(std::max(w, 1)), y * d.y / static_cast<float>(std::max(h, 1))};
    }
    // Builds the view at the first pointer event of the frame and hands the same one to those that
    // follow, so they are all tested against one layout, and a frame without pointer events does
    // not pay for it.
    const PointerSurface& View() {
        if (!eventView) {
            eventView = BuildFrameView(GetWorld(), Drawable(), &palette);
            eventHits.emplace(*eventView);
        }
        return *eventHits;
    }

    // ---- keyboard and gamepad: raw events to the input feed, which knows the bindings

    static std::optional<PadControl> PadStickOf(SDL_GameControllerAxis axis) {
        switch (axis) {
            case SDL_CONTROLLER_AXIS_LEFTX:
                return PadControl::LeftStickX;
            case SDL_CONTROLLER_AXIS_LEFTY:
                return PadControl::LeftStickY;
            case SDL_CONTROLLER_AXIS_RIGHTX:
                return PadControl::RightStickX;
            case SDL_CONTROLLER_AXIS_RIGHTY:
                return PadControl::RightStickY;
            default:
                return std::nullopt;
        }
    }
    // Buttons without an entry here give nullopt, and PadButton lets them go unreported.
    static std::optional<PadControl> PadButtonOf(Uint8 button) {
        switch (button) {
            case SDL_CONTROLLER_BUTTON_A:
                return PadControl::A;
            case SDL_CONTROLLER_BUTTON_B:
                return PadControl::B;
            case SDL_CONTROLLER_BUTTON_X:
                return PadControl::X;
            case SDL_CONTROLLER_BUTTON_Y:
                return PadControl::Y;
            case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                return PadControl::LeftShoulder;
            case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                return PadControl::RightShoulder;
            default:
                return std::nullopt;
        }
    }

    void OnKey(SDL_Scancode code, bool down) {
        if (const auto key = KeyOf(code)) Feed().Key(*key, down);
    }

    void PadAxis(SDL_GameControllerAxis axis, Sint16 raw) {
        // SDL's sticks read down as positive; the game's axes read up.
        const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
        // The triggers go to a call of their own, with a flag for the right one, and are not
        // turned over: SDL reports them from 0 at rest to 32767, so v runs from 0 to 1.
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT || axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            return Feed().PadTrigger(axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT, v);
        if (const auto stick = PadStickOf(axis))
            Feed().PadStick(*stick, *stick == PadControl::LeftStickY || *stick == PadControl::RightStickY ? -v : v);
    }

    void PadButton(Uint8 button, bool down) {
        if (const auto control = PadButtonOf(button)) Feed().PadButton(*control, down);
    }

    // Takes one event from SDL's queue to the input feed. `open` is only ever set to false here,
    // so a quit in the middle of the queue holds while the remaining events are still handled.
    void Handle(const SDL_Event& e, bool& open) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // F3 is the window's own: the game never sees it, so a recording holds nothing of it.
                if (e.key.keysym.scancode == SDL_SCANCODE_F3) {
                    // Repeats are skipped, or holding F3 down would flicker the overlay on and
                    // off.
                    if (e.type == SDL_KEYDOWN && !e.key.repeat) ShowOverlay(!overlayOn);
                    break;
                }
                // The system's key repeat is dropped, so the feed gets one press and one release
                // however long the key is held.
                if (!e.key.repeat) OnKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL marks mouse events it makes up from touches with this id. Fingers have their
                // own cases below, so letting these through would count a touch twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Kept apart from the feed because the debug overlay needs the position in
                // EndFrame.
                mouse = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.button.button == SDL_BUTTON_LEFT)
                    Feed().PointerDown(View(), cMousePointer,
                                  ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                // The right button never becomes a pointer press; it only marks that movement
                // turns the view.
                if (e.button.button == SDL_BUTTON_RIGHT) rightHeld = true;
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT)
                    Feed().PointerUp(View(), cMousePointer,
                                ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                if (e.button.button == SDL_BUTTON_RIGHT) rightHeld = false;
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const glm::vec2 p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                mouse = p;
                // Relative movement needs the same scaling, or dragging would turn the view at a
                // different speed on a high-density screen.
                const glm::vec2 d =
                    ToPixels(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                // With the left button down the movement belongs to the press that began it;
                // otherwise it is only a hover.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    Feed().PointerMove(View(), cMousePointer, p, d);
                else
                    Feed().Hover(View(), p);
                // Looking around: a drag with the right button, or with the left one off the widgets.
                if (rightHeld || Feed().FreeDrag(cMousePointer)) Feed().Drag(d.x, d.y);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // SDL gives finger positions and movements as fractions of the window, so they are
                // scaled by the drawable size directly and not through ToPixels: 0.5 on a drawable
                // 1920 wide is 960.
                const glm::vec2 size(Drawable());
                const glm::vec2 p(e.tfinger.x * size.x, e.tfinger.y * size.y);
                // The finger's id serves as the pointer id, so several fingers can be down at once
                // and each is followed on its own.
                const PointerId id = static_cast<PointerId>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) Feed().PointerDown(View(), id, p);
                if (e.type == SDL_FINGERUP) Feed().PointerUp(View(), id, p);
                if (e.type == SDL_FINGERMOTION) {
                    const glm::vec2 d(e.tfinger.dx * size.x, e.tfinger.dy * size.y);
                    Feed().PointerMove(View(), id, p, d);
                    // The same rule as for the left mouse button: a finger turns the view only
                    // while its drag is a free one.
                    if (Feed().FreeDrag(id)) Feed().Drag(d.x, d.y);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // In this event `which` is a device index, good only for opening the pad; the map
                // needs the instance id, which is asked of the opened pad. SDL also sends this
                // event for pads plugged in before the start, so no separate search for them is
                // needed.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Here `which` is the instance id. A pad that could not be opened is not in the
                // map and is passed over.
                if (auto it = pads.find(e.cdevice.which); it != pads.end()) {
                    SDL_GameControllerClose(it->second);
                    pads.erase(it);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                PadAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_WINDOWEVENT:
                // Once the focus is gone the release may never reach this window, so presses still
                // under way are cancelled rather than left held.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Feed().CancelPointers();
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) Feed().HoverLeave();
                break;
            default:
                break;
        }
    }

    // The overlay is made once and kept when it is switched off, so switching it on again only
    // sets the flag. It needs the game's world, so nothing is made before Attach.
    void ShowOverlay(bool on) {
        overlayOn = on;
        if (!on || overlay || !app) return;
        overlay = std::make_unique<DebugOverlay>();
        overlay->Attach(GetWorld(), profiler);
    }
};

ClientHost::ClientHost(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
ClientHost::~ClientHost() = default;

Result<std::unique_ptr<ClientHost>> ClientHost::Open(const WindowOptions& options) {
    // Owned from the first line, so each early return below also takes down whatever was already
    // opened, through ~Impl.
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    if (const Result<void> loaded = impl->palette.LoadFile(options.spritePalette); !loaded) {
        return Fail(loaded.Error());
    }
    // Read before SDL starts, so a broken palette or atlas fails without a window flashing up. The
    // icons reach the renderer further down, once there is a context.
    IconAtlas icons;
    if (const Result<void> loaded = icons.LoadFile(options.iconAtlas); !loaded) {
        return Fail(loaded.Error());
    }
    // Fingers arrive as finger events only; the mouse path would press every button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // By default SDL asks an X11 desktop to stop compositing for its window; 0 leaves the
    // compositor running.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        return Fail(std::string("SDL video did not start: ") + SDL_GetError());
    }
    // SDL falls back to a window nobody can see when the display cannot be reached; a person would be
    // left with a game running out of sight, so that counts as no window unless it was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL_VIDEODRIVER in the environment counts as having asked for a hidden window, which lets a
    // run without a display go on.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        const char* display = SDL_getenv("DISPLAY");
        return Fail(std::string("the display ") + (display ? display : "") + " cannot be reached");
    }
#ifdef __EMSCRIPTEN__
    // The browser's WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // The attributes must be set before the window is made; SDL reads them then and when it
    // creates the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Without the high-density flag the drawable would be no larger than the window's own
    // coordinates, and the picture would be scaled up on such screens.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::clamp(options.width, 1, 16384), std::clamp(options.height, 1, 16384), flags);
    if (!impl->window) {
        return Fail(std::string("SDL could not make the window: ") + SDL_GetError());
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        return Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
#ifndef __EMSCRIPTEN__  // the browser paces frames by its own animation frames
    // Fixed steps do not depend on the clock, so waiting for the display would only slow such a
    // run down.
    SDL_GL_SetSwapInterval(options.fixedSteps ? 0 : 1);
#endif
    // From here on a current context is needed. The text raster comes before the renderer, which
    // is created with a reference to it.
    Result<std::unique_ptr<TextRaster>> text = TextRaster::Open();
    if (!text) return Fail(text.Error());
    impl->text = std::move(text).Value();
    Result<std::unique_ptr<Renderer>> renderer = Renderer::Create(*impl->text);
    if (!renderer) return Fail(renderer.Error());
    impl->renderer = std::move(renderer).Value();
    if (Result<void> set = impl->renderer->SetIcons(icons); !set) return Fail(set.Error());
    // The one step that may fail without failing Open: the reason is kept and the game runs
    // silent.
    if (options.sound) {
        Result<std::unique_ptr<Mixer>> mixer = Mixer::Open();
        if (mixer)
            impl->mixer = std::move(mixer).Value();
        else
            impl->soundError = mixer.Error();
    } else {
        impl->soundError = "sound is off for this run";
    }
    // Taken last, so the time spent loading is not counted into the first frame.
    impl->lastTicks = SDL_GetPerformanceCounter();
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<ClientHost>(new ClientHost(std::move(impl)));
}

// Must come before the first BeginFrame. It is also the first moment there is a log, so what Open
// found out is reported here.
void ClientHost::Attach(App& app) {
    Impl& m = *mImpl;
    m.app = &app;
    World& world = app.GetWorld();
    m.profiler = app.Profiler();
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asks the current context, so it works only after Open has made one. A null answer shows as
    // "?".
    const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    WindowNotice(world, LogLevel::Info,
                 std::string("window on ") + (driver ? driver : "?") + ", OpenGL " + (gl ? gl : "?") +
                     ", font " + m.text->FontFile());
    if (m.mixer)
        world.AddSystem<MixerSink>(*m.mixer);
    else if (m.options.sound)
        WindowNotice(world, LogLevel::Warning, "the game runs silent: " + m.soundError);
    if (m.options.overlay) m.ShowOverlay(true);
    // Copied into the handler, so it does not have to reach back into this host for the option.
    const bool open = m.options.openLinks;
    // The check runs before the option is looked at, so a refused link is logged even when opening
    // is switched off. An allowed link is then dropped without a word.
    world.SetUrlHandler([&world, open](const std::string& url) {
        if (!MayOpenLink(url)) {
            WindowNotice(world, LogLevel::Warning, "link not opened (only market: and https: are): " + url);
            return;
        }
        // SDL hands the address to the desktop's opener as one argument, never through a shell.
        if (open && SDL_OpenURL(url.c_str()) != 0)
            WindowNotice(world, LogLevel::Warning, "link not opened: " + url + ": " + SDL_GetError());
    });
}

bool ClientHost::BeginFrame() {
    Impl& m = *mImpl;
    // Hits before view, as the hits are built over it. The next pointer event builds both again
    // from the world as it stands now.
    m.eventHits.reset();
    m.eventView.reset();
    bool open = true;
    SDL_Event e;
    if (m.profiler) m.profiler->Begin(FrameProfiler::Span::Events);
    while (SDL_PollEvent(&e)) m.Handle(e, open);
    // Looking around: this frame's drag (and the right stick), back to 0 once nothing moves.
    m.Feed().EndEvents();
    if (m.profiler) m.profiler->End(FrameProfiler::Span::Events);
    return open;
}

double ClientHost::FrameSeconds(double fixedDt) {
    Impl& m = *mImpl;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real =
        static_cast<double>(now - m.lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Moved on even in a fixed-step run, so the next measurement covers one frame only.
    m.lastTicks = now;
    if (m.options.fixedSteps) return fixedDt;
#ifdef __EMSCRIPTEN__
    return std::clamp(real, 0.001, 0.1);  // one frame per animation frame of the browser
#endif
    // Where vsync does not hold the frame back (a virtual display), keep to 120 frames a second
    // rather than spin.
    constexpr double cShortestFrame = 1.0 / 120.0;
    // A frame done in 0.005 s has about 0.0033 s to wait. The cast drops the fraction, so it
    // sleeps 3 ms.
    if (real < cShortestFrame) {
        if (m.profiler) m.profiler->Begin(FrameProfiler::Span::Wait);
        SDL_Delay(static_cast<Uint32>((cShortestFrame - real) * 1000.0));
        if (m.profiler) m.profiler->End(FrameProfiler::Span::Wait);
        // The clock is read again because a sleep can last longer than asked. The real length goes
        // into this frame, and the next one starts from here, so no time is lost or counted twice.
        const Uint64 later = SDL_GetPerformanceCounter();
        m.lastTicks = later;
        return std::clamp(
            real + static_cast<double>(later - now) / static_cast<double>(SDL_GetPerformanceFrequency()),
            0.001, 0.1);
    }
    // A stall does not make the game leap: after 2 s in the debugger the frame still advances by
    // 0.1 s. The lower bound keeps the step above zero.
    return std::clamp(real, 0.001, 0.1);
}

void ClientHost::EndFrame(bool last) {
    Impl& m = *mImpl;
    World& world = m.GetWorld();
    // Before the size is read, since a switch to fullscreen can change it, and before drawing, so
    // a changed setting shows in this very frame.
    m.ApplyOptions();
    const glm::ivec2 size = m.Drawable();
    if (m.profiler) m.profiler->Begin(FrameProfiler::Span::Draw);
    // Built anew and not taken from View, because the game has moved on since the events came in.
    FrameView view = BuildFrameView(world, size, &m.palette);
    if (m.overlayOn) m.overlay->AddTo(view, world, m.mouse);
    m.renderer->Draw(view);
    // Read before the swap, after which the back buffer's contents are undefined. Reading pixels
    // back is slow, so it is done only when somebody wants them.
    if (m.keepFrames || (last && m.options.screenshot)) m.lastFrame = m.renderer->ReadPixels(size.x, size.y);
#ifndef __EMSCRIPTEN__  // the browser build refuses --screenshot (OpenWindow)
    if (last && m.options.screenshot) {
        // A failed write is only remembered here; Finish reports it after the run.
        m.screenshotError = WritePng(*m.options.screenshot, m.lastFrame);
        m.screenshotTaken = true;
    }
#endif
    SDL_GL_SwapWindow(m.window);
    if (m.profiler) m.profiler->End(FrameProfiler::Span::Draw);
}

glm::ivec2 ClientHost::ScreenSize() const {
    return mImpl->Drawable();
}

// Both events wait in the queue until the next BeginFrame, which handles them in this order.
void ClientHost::ClickAt(glm::vec2 point) {
    PushMouseButton(point, true);
    PushMouseButton(point, false);
}

void ClientHost::PushMouseButton(glm::vec2 point, bool down) {
    // Into SDL's queue as the mouse would send it, in window coordinates.
    Impl& m = *mImpl;
    // The reverse of ToPixels, which Handle applies again: 200 on a drawable 1600 wide over a
    // window of 800 is sent as 100.
    int w = 0, h = 0;
    SDL_GetWindowSize(m.window, &w, &h);
    const glm::vec2 d(m.Drawable());
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(m.window);
    // Any id but SDL_TOUCH_MOUSEID will do; Handle would skip that one.
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(point.x * static_cast<float>(w) / d.x);
    e.button.y = static_cast<int>(point.y * static_cast<float>(h) / d.y);
    SDL_PushEvent(&e);
}

void ClientHost::PushKey(fd::Key key, bool down) {
    // Zeroed, so `repeat` is 0 and Handle does not take the press for a key repeat.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(mImpl->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = ScancodeOf(key);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
}

// Called after the run. A screenshot that was asked for but never tried means the window closed
// early, which is a failure too; without one there is nothing to report.
Result<void> ClientHost::Finish() {
    const Impl& m = *mImpl;
    if (m.options.screenshot && !m.screenshotTaken)
        return Fail(m.options.screenshot->string() +
                    ": not written, the window was closed before the last frame");
    if (!m.screenshotError.empty()) return Fail(m.screenshotError);
    return {};
}

void ClientHost::ShowOverlay(bool on) {
    mImpl->ShowOverlay(on);
}

bool ClientHost::OverlayShown() const {
    return mImpl->overlayOn;
}

void ClientHost::KeepFrames(bool keep) {
    // Switching this off leaves the last copy in place, so LastFrame then returns an older frame.
    mImpl->keepFrames = keep;
}

const Image& ClientHost::LastFrame() const {
    return mImpl->lastFrame;
}

Mixer* ClientHost::GetMixer() const {
    return mImpl->mixer.get();
}

const Renderer& ClientHost::GetRenderer() const {
    return *mImpl->renderer;
}

Renderer& ClientHost::GetRenderer() {
    return *mImpl->renderer;
}

Result<std::unique_ptr<FrameHost>> OpenWindow(const CommandLine& options) {
#ifdef __EMSCRIPTEN__
    // Refused before anything is opened, as EndFrame writes no picture file in this build.
    if (options.screenshot) return Fail("--screenshot: in the browser the page's pictures are the browser's own screenshots");
#endif
    WindowOptions w;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
    w.fullscreen = options.fullscreen;
    w.screenshot = options.screenshot;
    // A screenshot run steps by the fixed --dt, so its last frame shows the same moment of the
    // game however fast the machine draws, and it opens no sound device.
    w.fixedSteps = options.screenshot.has_value();
    w.sound = !options.screenshot;
    w.overlay = options.overlay;
    Result<std::unique_ptr<ClientHost>> host = ClientHost::Open(w);
    if (!host) return Fail(host.Error());
    return std::unique_ptr<FrameHost>(std::move(host).Value());
}

}  // namespace fd::client
