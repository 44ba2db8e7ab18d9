// Plays a parsed script into a running world, frame by frame.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace fd {

class World;
class SceneObject;
class InputTap;
class SessionRecorder;
class PointerSurface;
class FrameHits;
struct FrameView;

class ScriptPlayer {
public:
    /// Takes the script's `step` lines apart from its commands (FrameStep reads them).
    explicit ScriptPlayer(Script script);
    ~ScriptPlayer();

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
    /// Where keys, axes, buttons and pointers go: the run's feed, so a recording sees them. Unset, the
    /// player keeps a feed of its own on the world it is given.
    void SetFeed(InputTap* feed) { mFeed = feed; }
    /// Commands that are no input the feed sees (click PATH, place, call, dump, quit, and a headless
    /// `click X Y`) are copied to `recorder` as they run. Null: none.
    void SetRecorder(SessionRecorder* recorder) { mRecorder = recorder; }

    /// The screen size screen points are read against: the last `screen` line's, else SetScreen's.
    glm::ivec2 Screen() const;

    /// True when the script has `step` lines: the frames' lengths are the script's.
    bool HasSteps() const { return !mSteps.empty(); }
    /// The length of the frame starting at `clock` (runner seconds): the last `step` line due by then,
    /// else `fallback` (the run's --dt).
    double FrameStep(double clock, double fallback);

    /// Where `key KEY down|up` goes: when set (a window), the key is typed into the window; unset, into
    /// the feed. Either way the keys' bindings apply as to a person's keyboard (the walking keys move
    /// the player, Escape is the back key).
    void SetKeyboard(std::function<void(Key, bool)> typeKey);

    /// True once a `quit` or `end` command has run.
    bool QuitRequested() const { return mQuit || mEnded; }
    /// Commands that failed at run time (unknown PATH, no Button, no component of the type).
    int Errors() const { return mErrors; }
    bool Finished() const { return mNext >= mScript.commands.size(); }

private:
    void Run(World& world, const ScriptCommand& c);
    SceneObject* Resolve(World& world, const ScriptCommand& c);
    void Fail(World& world, const ScriptCommand& c, const std::string& what);

    void ClickAt(World& world, const ScriptCommand& c);
    InputTap& Feed(World& world);
    const PointerSurface& Surface(World& world);

    Script mScript;
    std::vector<ScriptCommand> mSteps;
    size_t mNextStep = 0;
    std::optional<double> mStep;
    InputTap* mFeed = nullptr;
    std::unique_ptr<InputTap> mOwnFeed;
    SessionRecorder* mRecorder = nullptr;
    std::unique_ptr<FrameView> mView;  // the frame as it stood when this frame's commands came in
    std::unique_ptr<FrameHits> mHits;  // over mView
    std::function<glm::ivec2()> mScreen;
    std::optional<glm::ivec2> mRecordedScreen;  // the last `screen` line's
    std::function<void(World&, glm::vec2)> mClickAt;
    std::function<void(Key, bool)> mTypeKey;
    size_t mNext = 0;
    bool mQuit = false;
    bool mEnded = false;
    int mErrors = 0;
};

}  // namespace fd
