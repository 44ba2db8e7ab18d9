// The browser's familyday program: the same run as the desktop's window, one frame per animation frame
// of the page. The page (web/familyday-page.js) gives the command line (from the address's query),
// keeps the data folder in the browser's storage and holds the browser's lock on the saves; this file
// tells it when a save has landed, so it goes to that storage at once.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "client/ClientHost.h"
#include "engine/core/World.h"
#include "engine/store/DataDir.h"
#include "engine/store/DataDirLock.h"
#include "engine/store/SettingsStore.h"
#include "engine/view/FrameView.h"

namespace {

// The page's side (familyday-page.js): each is a no-op when the page has not set it.
EM_JS(int, PageHoldsSaves, (), { return Module.familydayHoldsSaves ? 1 : 0; });
EM_JS(void, PageSave, (), {
    if (Module.familydaySave) Module.familydaySave();
});
EM_JS(void, PageFirstFrame, (), {
    if (Module.familydayFirstFrame) Module.familydayFirstFrame();
});
EM_JS(void, PageRunEnded, (int code), {
    if (Module.familydayEnded) Module.familydayEnded(code);
});

struct WebRun {
    std::unique_ptr<fd::GameRun> run;
    int back = 0;  // the back key: 2 presses Escape this frame, 1 lets it go the next
    std::filesystem::path saveFile;
    std::filesystem::file_time_type savedAt{};
    std::uint64_t frames = 0;
    std::uint64_t saves = 0;
    std::string answer;  // fd_web_widget_rect's last answer, kept for the page to read
};

WebRun* sRun = nullptr;

/// The store writes a new file and renames it over the old one; a new modification time is a save
/// that is complete, handed on to the browser's storage.
void SaveIfChanged(WebRun& w) {
    std::error_code ec;
    const auto at = std::filesystem::last_write_time(w.saveFile, ec);
    if (ec || at == w.savedAt) return;
    w.savedAt = at;
    ++w.saves;
    PageSave();
}

void Flush() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

void Frame() {
    WebRun& w = *sRun;
    if (fd::FrameHost* host = w.run->Host(); host && w.back > 0) {
        host->TypeKey(fd::Key::Escape, w.back == 2);
        --w.back;
    }
    const bool more = w.run->Frame();
    if (++w.frames == 1) PageFirstFrame();
    SaveIfChanged(w);
    if (!more) {
        const int code = w.run->End();
        SaveIfChanged(w);
        emscripten_cancel_main_loop();
        Flush();
        PageRunEnded(code);
        return;
    }
    Flush();
}

}  // namespace

extern "C" {

/// The phone's back key (the page's back button, the browser's history back): Escape, pressed for a
/// frame and let go.
EMSCRIPTEN_KEEPALIVE void fd_web_back() {
    if (sRun && sRun->back == 0) sRun->back = 2;
}

/// Where the widget of the object at `path` ("MainCanvas/PlayButton") is on the canvas, in drawable
/// pixels, as JSON {"x","y","w","h"} (its rectangle as the pointer router hits it), or "null" when
/// no widget of that object is drawn this frame.
EMSCRIPTEN_KEEPALIVE const char* fd_web_widget_rect(const char* path) {
    if (!sRun || !sRun->run->Host()) return "null";
    const fd::World& world = sRun->run->GetWorld();
    const fd::FrameView view = fd::BuildFrameView(world, sRun->run->Host()->ScreenSize());
    const std::string wanted = path ? path : "";
    for (auto it = view.widgets.rbegin(); it != view.widgets.rend(); ++it) {
        if (!it->object || it->object->Path() != wanted) continue;
        const fd::ScreenRect& r = it->rect;
        sRun->answer = "{\"x\":" + std::to_string(r.min.x) + ",\"y\":" + std::to_string(r.min.y) +
                       ",\"w\":" + std::to_string(r.size.x) + ",\"h\":" + std::to_string(r.size.y) + "}";
        return sRun->answer.c_str();
    }
    return "null";
}

/// Frames run so far (the page's frame-rate figure).
EMSCRIPTEN_KEEPALIVE double fd_web_frames() {
    return sRun ? static_cast<double>(sRun->frames) : 0.0;
}

/// Saves handed to the browser's storage so far.
EMSCRIPTEN_KEEPALIVE double fd_web_saved() {
    return sRun ? static_cast<double>(sRun->saves) : 0.0;
}
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const fd::Result<fd::CommandLine> parsed = fd::ParseCommandLine(args);
    if (!parsed) {
        std::cerr << "familyday: " << parsed.Error() << std::endl;
        PageRunEnded(fd::cExitInputError);
        return fd::cExitInputError;
    }
    const fd::CommandLine& options = parsed.Value();
    if (options.help) {
        std::cout << fd::UsageText() << std::endl;
        PageRunEnded(fd::cExitOk);
        return fd::cExitOk;
    }
    // Another tab of this page holds the saves: this one plays and saves nothing, as a second copy
    // of the desktop game does.
    fd::DataDirLock::SetHeldElsewhere(PageHoldsSaves() == 0);
    fd::RunEnvironment env;
    env.openWindow = fd::client::OpenWindow;
    int code = fd::cExitOk;
    std::unique_ptr<fd::GameRun> run = fd::GameRun::Start(options, env, !options.headless, code);
    if (!run) {
        Flush();
        PageRunEnded(code);
        return code;
    }
    sRun = new WebRun();  // lives as long as the page: the browser's loop calls it after main returns
    sRun->run = std::move(run);
    sRun->saveFile = fd::ResolveDataDir(options.dataDir) / fd::SettingsStore::cFileName;
    std::error_code ec;
    sRun->savedAt = std::filesystem::last_write_time(sRun->saveFile, ec);
    Flush();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
