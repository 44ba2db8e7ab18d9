// Plays a parsed script into a running world, frame by frame.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "app/Script.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/PointerRouter.h"

namespace fd {

class World;
class SceneObject;

class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script) : mScript(std::move(script)) {}

    /// Runs every command due by `frameTime`, the runner's clock at the end of the frame about to be
    /// ticked; call it just before World::Tick so a click lands in that frame's input phase. Clicks and
    /// calls are delivered in the input phase; the other commands act at once. A PATH that names no
    /// object, or more than one, is an error line in the log (and so in the trace); the rest goes on.
    void RunDue(World& world, double frameTime);

    /// Where `click X Y` goes: `screen` gives the screen size the point is read against; `clickAt`, when
    /// set, delivers the press itself (the window does, through its own pointer router). Without it the
    /// point goes down and up on the frame as it stands through the player's own PointerRouter, so it
    /// clicks a button and taps a touch control as a finger would; a point on nothing that takes
    /// presses is a log line, as a press on empty screen is no fault. Until this is called the screen
    /// is the 1280 x 720 reference screen.
    void SetScreen(std::function<glm::ivec2()> screen, std::function<void(World&, glm::vec2)> clickAt);
    /// Where `key KEY down|up` goes: when set (a window), the key is typed into the window; unset, into
    /// an InputFeed of the player's own. Either way the keys' bindings apply as to a person's keyboard
    /// (the walking keys move the player, Escape is the back key).
    void SetKeyboard(std::function<void(Key, bool)> typeKey);

    /// True once a `quit` command has run.
    bool QuitRequested() const { return mQuit; }
    /// Commands that failed at run time (unknown PATH, no Button, no component of the type).
    int Errors() const { return mErrors; }
    bool Finished() const { return mNext >= mScript.commands.size(); }

private:
    void Run(World& world, const ScriptCommand& c);
    SceneObject* Resolve(World& world, const ScriptCommand& c);
    void Fail(World& world, const ScriptCommand& c, const std::string& what);

    void ClickAt(World& world, const ScriptCommand& c);

    Script mScript;
    std::function<glm::ivec2()> mScreen;
    std::function<void(World&, glm::vec2)> mClickAt;
    std::function<void(Key, bool)> mTypeKey;
    InputFeed mKeyboard;
    PointerRouter mPointers;
    size_t mNext = 0;
    bool mQuit = false;
    int mErrors = 0;
};

}  // namespace fd
