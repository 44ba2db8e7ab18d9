// Script commands acting on the world. Clicks and calls go through the input queue so they are
// delivered exactly where a player's press would be.
#include "app/ScriptPlayer.h"

#include "app/Dump.h"
#include "app/InputTap.h"
#include "app/SessionRecorder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/view/FrameHits.h"
#include "engine/view/FrameView.h"

namespace fd {

// Feeds a script's timed commands into a world, frame by frame. The constructor splits the list in
// two: FrameStep walks the `step` entries and RunDue the rest, both with a cursor that moves
// forward alone. Run sends input commands to a feed or to the window's callbacks, turns `quit`,
// `end` and `screen` into state kept here, and looks up the object for the rest through Resolve. A
// command that fails is counted and logged, and the commands after it still run.
ScriptPlayer::ScriptPlayer(Script script) : mScript(std::move(script)) {
    auto& commands = mScript.commands;
    for (const ScriptCommand& c : commands)
        if (c.action == ScriptAction::Step) mSteps.push_back(c);
    // Erased after the copy above, so mNext and Finished count the other commands alone; a script
    // of nothing but steps is finished from the start.
    std::erase_if(commands, [](const ScriptCommand& c) { return c.action == ScriptAction::Step; });
}

ScriptPlayer::~ScriptPlayer() = default;

// The last due step wins and stays in force until a later one falls due. With steps of 0.02 at 0 s
// and 0.05 at 2 s, a clock of 1 gives 0.02 and a clock of 2 or more gives 0.05. The cursor does
// not go back, so successive clocks must not decrease.
double ScriptPlayer::FrameStep(double clock, double fallback) {
    while (mNextStep < mSteps.size() && mSteps[mNextStep].time <= clock + Time::cEpsilon)
        mStep = mSteps[mNextStep++].step;
    return mStep.value_or(fallback);
}

// A feed given by SetFeed wins and is not owned. The player's own is built on the first world
// passed in and reused afterwards, so a player has to stay with one world.
InputTap& ScriptPlayer::Feed(World& world) {
    if (mFeed) return *mFeed;
    if (!mOwnFeed) mOwnFeed = std::make_unique<InputTap>(world);
    return *mOwnFeed;
}

// Pointer commands of one frame share this surface, even when a `place` between them has moved
// something. mHits is built over mView, so the view must outlive it.
const PointerSurface& ScriptPlayer::Surface(World& world) {
    // Built once a frame, as the window builds it for the frame's events.
    if (!mView) {
        mView = std::make_unique<FrameView>(BuildFrameView(world, Screen()));
        mHits = std::make_unique<FrameHits>(*mView);
    }
    return *mHits;
}

// A `screen` line outranks even a live window's size, because the script's points were written for
// that size.
glm::ivec2 ScriptPlayer::Screen() const {
    if (mRecordedScreen) return *mRecordedScreen;
    return mScreen ? mScreen() : glm::ivec2(cReferenceScreen);
}

void ScriptPlayer::SetScreen(std::function<glm::ivec2()> screen,
                             std::function<void(World&, glm::vec2)> clickAt) {
    mScreen = std::move(screen);
    mClickAt = std::move(clickAt);
}

void ScriptPlayer::SetKeyboard(std::function<void(Key, bool)> typeKey) {
    mTypeKey = std::move(typeKey);
}

// Builds a fresh view instead of using Surface, so the click sees what earlier commands of this
// frame changed. A miss is logged as information and leaves the error count alone.
void ScriptPlayer::ClickAt(World& world, const ScriptCommand& c) {
    if (mClickAt) return mClickAt(world, c.point);
    const FrameView view = BuildFrameView(world, Screen());
    const PointerRouter::Landing landing = Feed(world).Click(FrameHits(view), cMousePointer, c.point);
    if (landing.target) return;
    // Cut to whole pixels for the message alone: a click at 100.7 50.2 reads "100 50".
    const std::string where =
        std::to_string(static_cast<int>(c.point.x)) + " " + std::to_string(static_cast<int>(c.point.y));
    world.GetLog().Info("script " + mScript.Where(c) + ": click " + where + " lands on " +
                        (landing.widget ? landing.widget->Path() + ", which is no button" : "no widget"));
}

void ScriptPlayer::RunDue(World& world, double frameTime) {
    // The runner's clock is a sum of frame times; a command "at 2 s" must run in the frame reaching 2 s.
    mHits.reset();
    // The view goes after the hits that are built over it, here and below.
    mView.reset();
    // Commands run in script order, and `quit` or `end` stops the loop at once: one written after
    // it for the same time does not run.
    while (!mQuit && !mEnded && mNext < mScript.commands.size() &&
           mScript.commands[mNext].time <= frameTime + Time::cEpsilon)
        Run(world, mScript.commands[mNext++]);
    // Dropped again because the coming tick may change the world this surface describes.
    mHits.reset();
    mView.reset();
}

void ScriptPlayer::Fail(World& world, const ScriptCommand& c, const std::string& what) {
    ++mErrors;
    world.GetLog().Error("script " + mScript.Where(c) + ": " + CommandName(c.action) + " " + c.path + ": " +
                         what);
}

// A slash makes the text a path; without one it is a name that must be unique in the world. With
// two objects called Door, "Door" fails and "House/Door" picks one. Null means the error is
// already reported, so the caller just returns.
SceneObject* ScriptPlayer::Resolve(World& world, const ScriptCommand& c) {
    if (c.path.find('/') != std::string::npos) {
        if (SceneObject* o = world.Find(c.path)) return o;
        Fail(world, c, "no object at this path");
        return nullptr;
    }
    const auto named = world.FindAllNamed(c.path);
    if (named.size() == 1) return named.front();
    if (named.empty())
        Fail(world, c, "no object of this name");
    else
        Fail(world, c,
             std::to_string(named.size()) + " objects have this name; give the path from the scene root");
    return nullptr;
}

// Records the command first, then acts on it. The pointer test below is a range, so PointerDown to
// PointerCancel must stay adjacent in ScriptAction.
void ScriptPlayer::Run(World& world, const ScriptCommand& c) {
    // The feed records what goes through it; the rest is copied as written (a window's `click X Y`
    // and keys come back through the window's events, and so through the feed).
    const bool viaFeed = c.action == ScriptAction::Axis || c.action == ScriptAction::Button ||
                         (c.action == ScriptAction::Key && !mTypeKey) ||
                         (c.action >= ScriptAction::PointerDown && c.action <= ScriptAction::PointerCancel);
    const bool viaWindow =
        (c.action == ScriptAction::Key && mTypeKey) || (c.action == ScriptAction::ClickAt && mClickAt);
    // `end` and `screen` the recorder writes itself, for the run it records.
    if (mRecorder && !viaFeed && !viaWindow && c.action != ScriptAction::End &&
        c.action != ScriptAction::Screen)
        mRecorder->Command(c.text);

    InputTap& input = Feed(world);
    switch (c.action) {
        case ScriptAction::Axis:
            input.SetAxis(c.axis, c.value);
            return;
        case ScriptAction::Button:
            input.SetButton(c.button, c.down);
            return;
        case ScriptAction::Key:
            if (mTypeKey) return mTypeKey(c.key, c.down);
            return input.Key(c.key, c.down);
        case ScriptAction::ClickAt:
            return ClickAt(world, c);
        case ScriptAction::PointerDown:
            return input.PointerDown(Surface(world), c.pointer, c.point);
        case ScriptAction::PointerMove:
            return input.PointerMove(Surface(world), c.pointer, c.point, c.delta);
        case ScriptAction::PointerUp:
            return input.PointerUp(Surface(world), c.pointer, c.point);
        case ScriptAction::PointerCancel:
            return input.CancelPointers();
        case ScriptAction::Quit:
            mQuit = true;
            if (world.GetTrace().Wants("quit")) world.GetTrace().Emit("quit", nlohmann::json::object());
            return;
        // Ends the run as `quit` does, but without a trace entry.
        case ScriptAction::End:
            mEnded = true;
            return;
        case ScriptAction::Screen:
            mRecordedScreen = c.screen;
            // The cached surface was built for the old size; the next pointer command builds one
            // for the new.
            mHits.reset();
            mView.reset();
            return;
        default:
            break;
    }

    SceneObject* object = Resolve(world, c);
    if (!object) return;
    switch (c.action) {
        case ScriptAction::Click: {
            Button* button = object->GetComponent<Button>();
            if (!button) return Fail(world, c, "the object has no Button");
            button->Click();
            return;
        }
        case ScriptAction::Place: {
            Transform& t = object->GetTransform();
            t.SetPosition(c.position);
            // A given yaw also sets the other two angles to zero; without one the object keeps its
            // rotation.
            if (c.yaw) t.SetEulerAngles({0.0f, *c.yaw, 0.0f});
            return;
        }
        case ScriptAction::Call: {
            const TypeInfoBase* type = world.Types().Find(c.typeName);
            Component* target = type ? FindComponentOfType(*object, *type) : nullptr;
            if (!target) return Fail(world, c, "the object has no " + c.typeName + " component");
            const OpInfo* op = c.op;
            const int arg = c.arg.value_or(0);
            Ref<Component> ref(*target);
            // The call runs later, when the component may be gone, so the lambda holds a Ref and
            // drops the call quietly if Get returns null. The operation and its argument are
            // copied in, leaving no tie to the command.
            world.QueueInput([&world, ref, op, arg] {
                if (Component* live = ref.Get())
                    world.Guard(*live, op->name.c_str(), [&] { op->call(*live, arg); });
            });
            return;
        }
        case ScriptAction::Dump:
            // The dump is built only when the trace wants it.
            if (world.GetTrace().Wants("dump")) world.GetTrace().Emit("dump", BuildDump(*object));
            return;
        default:
            return;
    }
}

}  // namespace fd
