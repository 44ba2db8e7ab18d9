// The bot's decisions, frame by frame: a showing button first, then the lit step, on foot or by car.
// Everything it does goes through Input (axes, buttons) or Button::Click, as a person's presses do.
#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <functional>
#include <set>

#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonActions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "engine/view/FrameHits.h"
#include "engine/view/FrameView.h"
#include "engine/view/ScreenLayout.h"
#include "game/frontend/CLManager.h"
#include "game/level/GameManager.h"
#include "game/level/TaskLine.h"
#include "packages/touch/TouchButton.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DriveControls.h"

namespace fd {

namespace {

// Operations a person playing the level through would not press: they leave or restart the level,
// pause it, open something beside it (the help, the horn) or put the car back.
const std::set<std::string, std::less<>> cNeverPressed = {
    "Pause", "Home",   "Restart",           "SuccessRestart", "SkipWindow", "SkipYes", "HornPlay",
    "Quit",  "RateUs", "ShowDriveControls", "Promo1",         "Promo2",     "Promo3",  "BannerLink",
    "Help",  "ResetCar",
};

// Within this of the step's centre the walk slows, so it does not overshoot a small volume.
constexpr float cSlowDownDistance = 1.0f;
// Walking this long without getting closer, the walk steps aside for a moment.
constexpr double cSidestepAfter = 1.0;
constexpr double cSidestepSeconds = 0.4;
// The car: full throttle below this speed (m/s), none above it; steering at full lock beyond this angle.
constexpr float cCruiseSpeed = 10.0f;
constexpr float cFullLockDegrees = 35.0f;
constexpr float cSlowSpeed = 4.0f;
// A path corner counts as passed by the car this close; turning corners are taken this much wider.
constexpr float cCarCornerRadius = 3.0f;
constexpr float cCarCornerWidening = 2.0f;
// Slower than this (m/s) under throttle for this long is pushing against something.
constexpr float cStalledSpeed = 0.5f;
constexpr float cStalledSeconds = 1.5f;
constexpr float cReverseSeconds = 1.5f;

/// The player is in the car as the game has it (the car on, the character itself hidden) and the
/// driving controls show.
bool InTheCar(const GameManager& gm) {
    if (!gm.CarPlayer || !gm.CarPlayer->ActiveInHierarchy() || !gm.DriveCanvas) return false;
    if (gm.Player && gm.Player->Object().ActiveInHierarchy()) return false;
    const DriveControls* controls = gm.DriveCanvas->Object().GetComponent<DriveControls>();
    return controls && controls->Showing();
}

std::string OpName(const std::string& call) {
    const auto dot = call.rfind('.');
    return dot == std::string::npos ? call : call.substr(dot + 1);
}

bool CanvasesShowing(const SceneObject& o) {
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
        for (const Canvas* canvas : t->Object().GetComponents<Canvas>())
            if (!canvas->IsEnabled()) return false;
    return true;
}

void CollectText(const Transform& t, std::string& out) {
    if (!t.Object().ActiveInHierarchy()) return;
    for (const TextLabel* label : t.Object().GetComponents<TextLabel>()) out += label->text + "\n";
    for (const Transform* child : t.Children()) CollectText(*child, out);
}

/// What the panel a button sits on says: every showing text under the nearest picture above it
/// (panels are pictures) below its canvas; for a button straight on a canvas, its own texts.
std::string PanelText(const Button& b) {
    const Transform* panel = &b.GetTransform();
    for (const Transform* t = b.GetTransform().Parent(); t && !t->Object().GetComponent<Canvas>();
         t = t->Parent())
        if (t->Object().GetComponent<ImageWidget>()) {
            panel = t;
            break;
        }
    std::string text;
    CollectText(*panel, text);
    return text;
}

/// The object's components of type T, as GetComponents<T> finds them, with one dynamic cast per
/// component type instead of one per component: whether a component is a T is the same for every
/// component of one type, and the bot looks over every active object every frame.
template <class T>
void ForEachComponentOf(const SceneObject& o, const std::function<void(T&)>& visit) {
    // A small table keyed by the type's address; a slot another type took is simply worked out again.
    struct Slot {
        const TypeInfoBase* type = nullptr;
        bool isA = false;
    };
    thread_local std::array<Slot, 128> known{};
    for (const auto& c : o.Components()) {
        const TypeInfoBase* type = &c->Type();
        Slot& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
        if (slot.type != type) slot = {type, dynamic_cast<T*>(c.get()) != nullptr};
        if (slot.isA) visit(static_cast<T&>(*c));
    }
}

/// Visits every active object depth first in scene order. Everything under an inactive object is
/// inactive too, so its subtree is passed over whole: the gameplay scene holds all twenty levels and
/// only one is active.
template <class Visit>
void ForEachActive(const Transform& t, Visit& visit) {
    if (!t.Object().ActiveInHierarchy()) return;
    visit(t.Object());
    for (const Transform* child : t.Children()) ForEachActive(*child, visit);
}

template <class Visit>
void ForEachActive(const World& world, Visit visit) {
    for (const SceneObject* root : world.Roots()) ForEachActive(root->GetTransform(), visit);
}

bool Showing(const Button& b) {
    return b.IsActiveAndEnabled() && b.interactable && CanvasesShowing(b.Object());
}

bool MayPress(const Button& b) {
    return std::none_of(b.onClick.begin(), b.onClick.end(),
                        [](const ClickBinding& c) { return cNeverPressed.count(OpName(c.call)) > 0; });
}

/// The frame as the bot looks at it, on a screen of the reference size: the markers and the widgets
/// as the window builds them, without the meshes and models, which it never reads.
FrameView SeenView(const World& world) {
    return BuildFrameView(world, glm::ivec2(cReferenceScreen), nullptr, FrameParts{.scene = false});
}

/// A person presses what they can see: the middle of the button, on a screen of the reference size,
/// lands on the button itself and not on something painted over it (a cut scene's picture).
bool InSight(const FrameView& view, const Button& b) {
    const glm::vec2 middle = ResolveRect(b.Object(), view.screen).Centre();
    return HitTest(view, middle).button == &b;
}

std::string Describe(const Button& b) {
    std::string calls;
    for (const ClickBinding& c : b.onClick) calls += (calls.empty() ? "" : ", ") + c.call;
    return b.Object().Path() + (calls.empty() ? "" : " (" + calls + ")");
}

// Front-end scenes: the bot's way into the day, as a person takes it (menu, indoor, a character,
// the grid's newest open level, the loading screen). Nothing else there is pressed.
const std::set<std::string, std::less<>> cFrontEndControllers = {"MainMenu", "ModeSelection", "CLManager",
                                                                 "LoadingScript", "LoadingBeforeMenu"};

bool IsFrontEnd(const World& world) {
    bool found = false;
    world.ForEachObject([&](SceneObject& o) {
        for (const auto& c : o.Components())
            found = found || cFrontEndControllers.count(c->Type().Name()) > 0;
    });
    return found;
}

bool HasButtonCalling(const SceneObject& o, std::string_view call) {
    for (const Button* b : o.GetComponents<Button>())
        for (const ClickBinding& c : b->onClick)
            if (c.call == call) return true;
    for (const Transform* child : o.GetTransform().Children())
        if (HasButtonCalling(child->Object(), call)) return true;
    return false;
}

/// How much the bot wants to press a front-end button (higher first), or -1 for never: popups are
/// closed first, then Play, the indoor characters, the button opening them, and a level of the grid.
int FrontEndRank(const Button& b, const CLManager* grid) {
    int rank = -1;
    for (const ClickBinding& c : b.onClick) {
        if (c.call == "MainMenu.NOExit" || c.call == "ModeSelection.NotWatch" ||
            c.call == "ModeSelection.NotAvailoff")
            rank = std::max(rank, 50);
        else if (c.call == "MainMenu.PlayLevel")
            rank = std::max(rank, 40);
        else if (c.call == "ModeSelection.InDoor")
            rank = std::max(rank, 30);
        else if (c.call == "PanelSwitch.Show") {
            const auto* panel = dynamic_cast<const PanelSwitch*>(c.target.Get());
            if (panel && panel->target && HasButtonCalling(*panel->target, "ModeSelection.InDoor"))
                rank = std::max(rank, 20);
        } else if (c.call == "CLManager.LevelSelect") {
            // A person sees which levels are open: the lock picture marks the others.
            const auto* image = b.GetComponent<ImageWidget>();
            if (grid && image && !(image->sprite == grid->lockImage)) rank = std::max(rank, c.arg);
        }
    }
    return rank;
}

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(Flat(a - b));
}

// On foot the bot stops this close (on the ground) to a marker's foot, in the car this close; a marker
// the navmesh cannot quite reach counts as reached from the path's end when that is this close to it.
constexpr float cWalkArrive = 0.45f;
constexpr float cDriveArrive = 1.5f;
constexpr float cReachBeside = 1.5f;
// Standing this close to the step it was going to, the bot counts a marker that comes on as lit by it.
constexpr float cAtStep = 1.6f;

/// The task line as it is drawn: the text widget of the object with a TaskLine; empty when none shows.
std::string TaskLineText(const FrameView& view) {
    for (const WidgetDraw& w : view.widgets)
        if (w.kind == WidgetKind::Text && w.object && w.object->GetComponent<TaskLine>()) return w.text;
    return {};
}

float PathLength(const NavPath& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += FlatDistance(path.corners[i - 1], path.corners[i]);
    return length;
}

/// The first corner past `from` that is further than `radius` away; the path's end when none is.
glm::vec3 NextCorner(const NavPath& path, glm::vec3 from, float radius) {
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        if (FlatDistance(path.corners[i], from) > radius) return path.corners[i];
    return path.corners.back();
}

}  // namespace

const Autoplay::KnownObjects& Autoplay::Known(const World& world) {
    if (mKnown.world == &world && mKnown.version == world.StructureVersion()) return mKnown;
    mKnown = {};
    mKnown.world = &world;
    mKnown.version = world.StructureVersion();
    world.ForEachObject([&](SceneObject& o) {
        const std::function<void(Button&)> note = [&](Button& b) { mKnown.buttons.push_back(&b); };
        ForEachComponentOf(o, note);
    });
    mKnown.frontEnd = IsFrontEnd(world);
    return mKnown;
}

void Autoplay::Say(World& world, const std::string& what) {
    if (what == mLastSaid) return;
    mLastSaid = what;
    world.GetLog().Info("autoplay: " + what);
}

void Autoplay::GiveUp(World& world, const std::string& why) {
    mGaveUp = true;
    mFinished = true;
    mFailure = "autoplay: gave up: " + why;
    world.GetLog().Error(mFailure);
    Stop(world);
}

void Autoplay::Stop(World& world) {
    Input& input = world.GetInput();
    input.SetAxis(InputAxis::Horizontal, 0.0f);
    input.SetAxis(InputAxis::Vertical, 0.0f);
    for (const InputAxis axis : mDrivenAxes) input.SetAxis(axis, 0.0f);
    mDrivenAxes.clear();
    if (mBrakeButton) input.SetButton(*mBrakeButton, false);
    mBrakeButton.reset();
    if (mEatingHeld) {
        input.SetButton(InputButton::Eating, false);
        mEatingHeld = false;
    }
}

void Autoplay::BeforeFrame(World& world) {
    if (mFinished) return;
    const double now = world.GetTime().unscaledTime;
    if (world.SceneName() != mScene) {
        // A new scene: what was showing or being gone to belonged to the old one.
        mScene = world.SceneName();
        mShowingSince.clear();
        mShowing.clear();
        mPressed.clear();
        mStepName.clear();
        mLastDone.clear();
        mLitBefore.clear();
        mAnswered.clear();
        mInsideSince = -1.0;
        mSuccessSince = -1.0;
        Progress(now);
    }
    if (mEatingHeld) {
        // A tap: down for one frame, up the next.
        world.GetInput().SetButton(InputButton::Eating, false);
        mEatingHeld = false;
    }

    GameManager* gm = GameManager::Instance.In(world).Get();
    if (!mStarted) {
        // Started in a level, the bot plays that level; started in the front end, the whole day.
        mStarted = true;
        mWholeDay = gm == nullptr;
    }
    if (!gm) {
        Stop(world);
        if (!mWholeDay || !Known(world).frontEnd) {
            Say(world, "scene '" + mScene + "' has no level to play; stopping");
            mFinished = true;
            return;
        }
        if (PressFrontEndButton(world, now)) Progress(now);
        if (now - mLastProgress >= mSettings.stuckSeconds)
            GiveUp(world, "scene '" + mScene + "': nothing to press on the way into the day for " +
                              std::to_string(static_cast<int>(mSettings.stuckSeconds)) + " s");
        return;
    }
    const std::string level = "level " + std::to_string(gm->ID);
    if (gm->FailedBox && gm->FailedBox->Object().ActiveInHierarchy())
        return GiveUp(world, level + " failed (the failure panel shows)" +
                                 (mStepName.empty() ? "" : " while going to " + mStepName));

    if (PressShowingButton(world, now)) {
        Stop(world);
        Progress(now);
        return;
    }
    if (gm->successbool) {
        // The success panel is up and nothing on it is for the bot to press: the level is played
        // once it has been recorded, a moment after the panel opened.
        if (mSuccessSince < 0.0) mSuccessSince = now;
        if (!mAnyShowing && now - mLastPress >= mSettings.readSeconds &&
            now - mSuccessSince >= mSettings.recordSeconds) {
            Say(world, level + " complete; nothing left to press");
            mFinished = true;
        }
        Stop(world);
        return;
    }
    if (mAnyShowing) {
        // A panel is being read: a person does not walk off while reading it.
        Stop(world);
        return;
    }

    if (gm->ID < 0 || static_cast<std::size_t>(gm->ID) >= gm->Levels.size()) {
        // "Level" past the last level (or edited by hand): the scene shows no level, as the game does.
        Say(world, level + " is not one of the scene's " + std::to_string(gm->Levels.size()) +
                       " levels; nothing to play");
        mFinished = true;
        Stop(world);
        return;
    }
    if (!gm->Player) return GiveUp(world, level + ": the level controller has no player");
    const glm::vec3 playerAt = gm->Player->Position();
    const bool driving = InTheCar(*gm);
    const glm::vec3 from = driving ? gm->CarPlayer->GetTransform().Position() : playerAt;

    const std::optional<Step> step = NearestStep(world, from);
    if (!step) {
        if (!mStepName.empty()) {
            Say(world, mStepName + " done");
            mLastDone = mStepName;
            mStepName.clear();
            Progress(now);
        }
        Stop(world);
        if (now - mLastProgress >= mSettings.stuckSeconds) {
            const std::string after = mLastDone.empty() ? "" : " after " + mLastDone;
            return GiveUp(world, level + ": no step lit" + after + " for " +
                                     std::to_string(static_cast<int>(mSettings.stuckSeconds)) +
                                     " s (is the next step's marker missing?)");
        }
        return;
    }
    GoTo(world, *gm, *step, now);
}

bool Autoplay::PressShowingButton(World& world, double now) {
    std::vector<Button*> showing;
    for (Button* b : Known(world).buttons)
        if (b->Object().ActiveInHierarchy() && Showing(*b) && MayPress(*b)) showing.push_back(b);
    // A button pressed once and still showing, on a panel that still says the same, has been
    // answered: it neither holds the bot up nor gets pressed again until it has gone away and come
    // back, or its panel says something new (the next line of a dialogue).
    std::erase_if(mPressed, [&](const Pressed& p) {
        return !p.button || std::find(showing.begin(), showing.end(), p.button.Get()) == showing.end() ||
               PanelText(*p.button) != p.panelText;
    });
    std::erase_if(showing, [&](Button* b) {
        return std::any_of(mPressed.begin(), mPressed.end(),
                           [&](const Pressed& p) { return p.button.Get() == b; });
    });
    // Forget buttons that went away; note when the new ones appeared.
    std::map<const Button*, double> since;
    std::vector<Ref<Button>> refs;
    for (Button* b : showing) {
        const auto it = mShowingSince.find(b);
        const bool known =
            it != mShowingSince.end() &&
            std::any_of(mShowing.begin(), mShowing.end(), [&](const Ref<Button>& r) { return r.Get() == b; });
        since[b] = known ? it->second : now;
        refs.emplace_back(b);
    }
    mShowingSince = std::move(since);
    mShowing = std::move(refs);
    mAnyShowing = !showing.empty();

    // Whether a button is in sight is looked at when it is about to be pressed, and then every frame
    // for one found covered, whose reading starts only when it comes into sight.
    std::optional<FrameView> view;
    const auto inSight = [&](const Button& b) {
        if (!view) view = SeenView(world);
        return InSight(*view, b);
    };
    std::erase_if(mCovered, [&](const Button* b) { return !mShowingSince.count(b); });
    for (Button* b : showing)
        if (mCovered.count(b)) {
            mShowingSince[b] = now;
            if (inSight(*b)) mCovered.erase(b);
        }

    if (now - mLastPress < mSettings.readSeconds) return false;
    for (Button* b : showing) {
        if (mCovered.count(b) || now - mShowingSince[b] < mSettings.readSeconds) continue;
        if (!inSight(*b)) {
            mCovered.insert(b);
            mShowingSince[b] = now;
            continue;
        }
        Say(world, "pressing " + Describe(*b));
        Press(*view, *b);
        mLastPress = now;
        mShowingSince.erase(b);
        mPressed.push_back({Ref<Button>(b), PanelText(*b)});
        return true;
    }
    return false;
}

bool Autoplay::PressFrontEndButton(World& world, double now) {
    const CLManager* grid = world.FindObjectOfType<CLManager>();
    std::vector<std::pair<int, Button*>> showing;
    for (Button* b : Known(world).buttons)
        if (b->Object().ActiveInHierarchy() && Showing(*b))
            if (const int rank = FrontEndRank(*b, grid); rank >= 0) showing.emplace_back(rank, b);
    std::map<const Button*, double> since;
    std::vector<Ref<Button>> refs;
    for (const auto& [rank, b] : showing) {
        const auto it = mShowingSince.find(b);
        const bool known =
            it != mShowingSince.end() &&
            std::any_of(mShowing.begin(), mShowing.end(),
                        [button = b](const Ref<Button>& r) { return r.Get() == button; });
        since[b] = known ? it->second : now;
        refs.emplace_back(b);
    }
    mShowingSince = std::move(since);
    mShowing = std::move(refs);

    if (now - mLastPress < mSettings.readSeconds) return false;
    // The wanted-most button that has been read; scene order among equals.
    Button* best = nullptr;
    int bestRank = -1;
    for (const auto& [rank, b] : showing)
        if (rank > bestRank && now - mShowingSince[b] >= mSettings.readSeconds) {
            best = b;
            bestRank = rank;
        }
    if (!best) return false;
    Say(world, "pressing " + Describe(*best));
    Press(SeenView(world), *best);
    mLastPress = now;
    mShowingSince.erase(best);
    return true;
}

std::optional<Autoplay::Step> Autoplay::NearestStep(World& world, glm::vec3 from) {
    // What a person sees: the frame's markers, and the task line over them.
    const FrameView view = SeenView(world);
    const std::string task = TaskLineText(view);
    if (!task.empty() && task != mTaskLine) Say(world, "the task reads \"" + task + "\"");
    mTaskLine = task;

    std::set<std::string> lit;
    bool inCurrent = false;
    std::vector<Step> markers;
    for (const MarkerDraw& m : view.markers) {
        const std::string name = m.object->Path();
        if (!lit.insert(name).second) continue;
        markers.push_back(Step{name, m.position});
        inCurrent = inCurrent || (name == mStepName && FlatDistance(m.position, from) <= cAtStep);
    }

    // A step the bot stands at that lights another and stays lit itself has done its part: the bot
    // goes on to the new one and leaves the old one be while it stays lit.
    if (inCurrent)
        for (const std::string& name : lit)
            if (!mLitBefore.count(name) && mAnswered.insert(mStepName).second) {
                Say(world, mStepName + " lit " + name + "; going on");
                break;
            }
    std::erase_if(mAnswered, [&](const std::string& name) { return !lit.count(name); });
    mLitBefore = lit;

    std::optional<Step> best;
    float bestDistance = 0.0f;
    for (const Step& m : markers) {
        if (mAnswered.count(m.name)) continue;
        const float d = FlatDistance(m.centre, from);
        if (best && d >= bestDistance) continue;
        best = m;
        bestDistance = d;
    }
    return best;
}

void Autoplay::GoTo(World& world, GameManager& gm, const Step& step, double now) {
    if (step.name != mStepName) {
        const SceneObject* old = mStepName.empty() ? nullptr : world.Find(mStepName);
        if (!mStepName.empty() && (!old || !old->ActiveInHierarchy())) {
            Say(world, mStepName + " done");
            mLastDone = mStepName;
        }
        mStepName = step.name;
        mBestDistance = std::numeric_limits<float>::max();
        mInsideSince = -1.0;
        mCloserAt = now;
        Progress(now);
    }
    const std::string level = "level " + std::to_string(gm.ID);
    const bool driving = InTheCar(gm);
    const Transform& mover = driving ? gm.CarPlayer->GetTransform() : *gm.Player;
    const glm::vec3 at = mover.Position();

    const NavSystem* nav = NavSystem::Of(world);
    const NavPath path = nav ? nav->FindPath(at, step.centre) : NavPath{};
    // At the marker (or as near as the navmesh goes, right beside it): stop, and give it time to act.
    const float away = FlatDistance(at, step.centre);
    const bool besideEnd = !path.corners.empty() && path.status != NavPathStatus::NoPath &&
                           FlatDistance(at, path.corners.back()) <= mSettings.cornerRadius &&
                           FlatDistance(path.corners.back(), step.centre) <= cReachBeside;
    if (away <= (driving ? cDriveArrive : cWalkArrive) || besideEnd) {
        Stop(world);
        mCloserAt = now;
        if (mInsideSince < 0.0) {
            mInsideSince = now;
            Say(world, std::string(driving ? "parked at " : "standing at ") + step.name);
        } else if (now - mInsideSince >= mSettings.readSeconds && now - mLastPress >= mSettings.readSeconds) {
            TapEating(world);
            if (mEatingHeld) {
                mLastPress = now;
                Progress(now);
            }
        }
        if (now - mLastProgress >= mSettings.stuckSeconds)
            GiveUp(world, level + ": standing at " + step.name + " for " +
                              std::to_string(static_cast<int>(mSettings.stuckSeconds)) +
                              " s and nothing happens");
        return;
    }
    mInsideSince = -1.0;

    float remaining = FlatDistance(at, step.centre);
    glm::vec3 towards = step.centre;
    std::string how = "no navmesh path, straight at it";
    if (path.status != NavPathStatus::NoPath) {
        towards = NextCorner(path, at, mSettings.cornerRadius);
        if (path.status == NavPathStatus::Complete) {
            remaining = PathLength(path);
            how = "along the navmesh";
        } else {
            how = "along the navmesh as far as it goes";
        }
    }
    Say(world, std::string(driving ? "driving to " : "walking to ") + step.name + " (" + how + ")");
    if (remaining < mBestDistance - mSettings.progressStep) {
        mBestDistance = remaining;
        mCloserAt = now;
        Progress(now);
    }
    if (now - mLastProgress >= mSettings.stuckSeconds) {
        const bool noJoystick = !driving && gm.Joystick && !gm.Joystick->ActiveInHierarchy();
        const char* why = noJoystick                               ? "the joystick is not showing"
                          : path.status == NavPathStatus::Complete ? "getting no closer"
                          : path.status == NavPathStatus::Partial  ? "no way there on the navmesh"
                                                                   : "it or the player is off the navmesh";
        return GiveUp(world, level + ": cannot reach " + step.name + " (" + why + ")");
    }

    if (driving) {
        mCloserAt = now;
        Drive(world, gm, path, step.centre, remaining, now);
        return;
    }
    if (gm.Joystick && !gm.Joystick->ActiveInHierarchy()) {
        // No joystick on screen, no walking: wait for the game to bring the controls back.
        mCloserAt = now;
        Stop(world);
        return;
    }
    // Walking and getting no closer: pressed against something the path passes close by (a stool's
    // edge, a door leaf). A person steps aside and goes on; so does the bot, to each side in turn. The
    // clock starts again whenever the walk does (after a panel, say).
    if (now - mWalkedAt > cSidestepSeconds) mCloserAt = now;
    mWalkedAt = now;
    if (now - mCloserAt >= cSidestepAfter && now >= mSidestepUntil) {
        mSidestepUntil = now + cSidestepSeconds;
        mSidestepSide = -mSidestepSide;
        mCloserAt = now;
        Say(world, "stuck on the way to " + step.name + "; stepping aside");
    }
    if (now < mSidestepUntil) {
        const glm::vec3 way = Flat(towards - at);
        if (glm::length(way) > 1e-4f)
            towards = at + glm::normalize(glm::vec3(way.z, 0.0f, -way.x)) * mSidestepSide + glm::normalize(way) * 0.3f;
    }
    Walk(world, mover, towards, std::min(1.0f, std::max(0.3f, remaining / cSlowDownDistance)));
}

void Autoplay::Walk(World& world, const Transform& player, glm::vec3 towards, float slowDown) {
    Input& input = world.GetInput();
    for (const InputAxis axis : mDrivenAxes) input.SetAxis(axis, 0.0f);
    mDrivenAxes.clear();
    if (mBrakeButton) input.SetButton(*mBrakeButton, false);
    mBrakeButton.reset();
    glm::vec3 dir = Flat(towards - player.Position());
    const float length = glm::length(dir);
    if (length < 1e-4f) {
        Stop(world);
        return;
    }
    dir /= length;
    // The joystick moves the player relative to its own facing.
    const glm::vec3 right = Flat(player.TransformDirection({1, 0, 0}));
    const glm::vec3 forward = Flat(player.TransformDirection({0, 0, 1}));
    input.SetAxis(InputAxis::Horizontal, std::clamp(glm::dot(dir, right) * slowDown, -1.0f, 1.0f));
    input.SetAxis(InputAxis::Vertical, std::clamp(glm::dot(dir, forward) * slowDown, -1.0f, 1.0f));
}

void Autoplay::Drive(World& world, GameManager& gm, const NavPath& path, glm::vec3 goal, float distance,
                     double now) {
    const DriveControls& controls = *gm.DriveCanvas->Object().GetComponent<DriveControls>();
    const Transform& car = gm.CarPlayer->GetTransform();
    const glm::vec3 at = car.Position();
    Input& input = world.GetInput();

    // The navmesh keeps paths an agent radius from walls, a car needs more: each turning corner is
    // taken wide, pushed away from the inside of the turn.
    glm::vec3 towards = goal;
    bool turning = false;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        if (FlatDistance(path.corners[i], at) <= cCarCornerRadius && i + 1 < path.corners.size()) continue;
        towards = path.corners[i];
        if (i + 1 < path.corners.size()) {
            const glm::vec3 in = Flat(path.corners[i] - path.corners[i - 1]);
            const glm::vec3 out = Flat(path.corners[i + 1] - path.corners[i]);
            if (glm::length(in) > 1e-3f && glm::length(out) > 1e-3f) {
                const glm::vec3 push = glm::normalize(in) - glm::normalize(out);
                if (glm::length(push) > 1e-3f) towards += glm::normalize(push) * cCarCornerWidening;
                turning = true;
            }
        }
        break;
    }

    const glm::vec3 forward =
        glm::normalize(Flat(car.TransformDirection({0, 0, 1})) + glm::vec3(0, 0, 1e-6f));
    glm::vec3 dir = Flat(towards - at);
    dir = glm::length(dir) < 1e-4f ? forward : glm::normalize(dir);
    // Signed angle from the car's heading to the way, positive to the right (towards +X from +Z).
    const float angle =
        glm::degrees(std::atan2(forward.z * dir.x - forward.x * dir.z, glm::dot(forward, dir)));
    // The speedometer when the car has one, else how fast its body moves.
    const CarController* engine = gm.CarPlayer->GetComponent<CarController>();
    const RigidBody* body = gm.CarPlayer->GetComponent<RigidBody>();
    const float speed = engine ? std::abs(engine->SpeedKmh()) / 3.6f
                        : body ? glm::length(Flat(body->velocity))
                               : 0.0f;
    const bool near = distance < 12.0f || (turning && FlatDistance(towards, at) < 10.0f);
    const float cruise = near ? cSlowSpeed : cCruiseSpeed;
    float throttle = speed < cruise ? 1.0f : 0.0f;
    float steer = std::clamp(angle / cFullLockDegrees, -1.0f, 1.0f);
    if (std::abs(angle) > 100.0f) throttle = speed < 3.0f ? 0.6f : 0.0f;  // turning round: slowly

    // Pushing against something: back off with the wheel the other way, then try again.
    if (now < mReverseUntil) {
        throttle = -1.0f;
        steer = -steer;
    } else if (throttle > 0.0f && speed < cStalledSpeed) {
        if (mStalledSince < 0.0) mStalledSince = now;
        if (now - mStalledSince > cStalledSeconds) {
            Say(world, "backing off to get round");
            mReverseUntil = now + cReverseSeconds;
            mStalledSince = -1.0;
        }
    } else {
        mStalledSince = -1.0;
    }
    input.SetAxis(controls.throttleAxis, throttle);
    input.SetAxis(controls.steerAxis, steer);
    input.SetButton(controls.brakeButton, speed > cruise + 3.0f);
    mDrivenAxes = {controls.throttleAxis, controls.steerAxis};
    mBrakeButton = controls.brakeButton;
}

void Autoplay::Press(const FrameView& view, const Button& b) {
    // A person's finger on the middle of the button, as it is on the screen.
    mPointers.Tap(FrameHits(view), cMousePointer, ResolveRect(b.Object(), view.screen).Centre());
}

void Autoplay::TapEating(World& world) {
    bool shown = false;
    ForEachActive(world, [&](const SceneObject& o) {
        if (shown) return;
        for (TouchButton* b : o.GetComponents<TouchButton>())
            if (b->IsActiveAndEnabled() && b->buttonName == InputButton::Eating && CanvasesShowing(o))
                shown = true;
    });
    if (!shown) return;
    Say(world, "tapping Eating");
    world.GetInput().SetButton(InputButton::Eating, true);
    mEatingHeld = true;
}

}  // namespace fd
