// Script commands acting on the world. Clicks and calls go through the input queue so they are
// delivered exactly where a player's press would be.
#include "app/ScriptPlayer.h"

#include "app/Dump.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/view/FrameHits.h"
#include "engine/view/FrameView.h"

namespace fd {

void ScriptPlayer::SetScreen(std::function<glm::ivec2()> screen,
                             std::function<void(World&, glm::vec2)> clickAt) {
    mScreen = std::move(screen);
    mClickAt = std::move(clickAt);
}

void ScriptPlayer::SetKeyboard(std::function<void(Key, bool)> typeKey) {
    mTypeKey = std::move(typeKey);
}

void ScriptPlayer::ClickAt(World& world, const ScriptCommand& c) {
    if (mClickAt) return mClickAt(world, c.point);
    const glm::ivec2 screen = mScreen ? mScreen() : glm::ivec2(cReferenceScreen);
    const FrameView view = BuildFrameView(world, screen);
    const PointerRouter::Landing landing = mPointers.Tap(FrameHits(view), cMousePointer, c.point);
    if (landing.target) return;
    const std::string where =
        std::to_string(static_cast<int>(c.point.x)) + " " + std::to_string(static_cast<int>(c.point.y));
    world.GetLog().Info("script " + mScript.Where(c) + ": click " + where + " lands on " +
                        (landing.widget ? landing.widget->Path() + ", which is no button" : "no widget"));
}

void ScriptPlayer::RunDue(World& world, double frameTime) {
    // The runner's clock is a sum of frame times; a command "at 2 s" must run in the frame reaching 2 s.
    while (!mQuit && mNext < mScript.commands.size() &&
           mScript.commands[mNext].time <= frameTime + Time::cEpsilon)
        Run(world, mScript.commands[mNext++]);
}

void ScriptPlayer::Fail(World& world, const ScriptCommand& c, const std::string& what) {
    ++mErrors;
    world.GetLog().Error("script " + mScript.Where(c) + ": " + CommandName(c.action) + " " + c.path + ": " +
                         what);
}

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

void ScriptPlayer::Run(World& world, const ScriptCommand& c) {
    Input& input = world.GetInput();
    switch (c.action) {
        case ScriptAction::Axis:
            input.SetAxis(c.axis, c.value);
            return;
        case ScriptAction::Button:
            input.SetButton(c.button, c.down);
            return;
        case ScriptAction::Key:
            if (mTypeKey) return mTypeKey(c.key, c.down);
            mKeyboard.Key(input, c.key, c.down);
            return;
        case ScriptAction::ClickAt:
            return ClickAt(world, c);
        case ScriptAction::Quit:
            mQuit = true;
            if (world.GetTrace().Wants("quit")) world.GetTrace().Emit("quit", nlohmann::json::object());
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
            world.QueueInput([&world, ref, op, arg] {
                if (Component* live = ref.Get())
                    world.Guard(*live, op->name.c_str(), [&] { op->call(*live, arg); });
            });
            return;
        }
        case ScriptAction::Dump:
            if (world.GetTrace().Wants("dump")) world.GetTrace().Emit("dump", BuildDump(*object));
            return;
        default:
            return;
    }
}

}  // namespace fd
