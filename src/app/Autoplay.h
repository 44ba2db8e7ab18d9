// The autoplay bot: plays the current level the way a person would, through the player's own inputs
// (joystick axes, driving axes, on-screen buttons, clicks on the buttons that are showing). It reads
// the world to decide, and never calls a game operation or moves an object itself.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/InputAction.h"
#include "engine/ui/PointerRouter.h"

namespace fd {

class Button;
struct FrameView;
struct NavPath;
class GameManager;
class SceneObject;
class Transform;
class World;

/// How the bot behaves. Times are game seconds, lengths metres.
struct AutoplaySettings {
    /// A button must have been showing this long before the bot presses it, and after a press the
    /// bot waits this long before the next one: a person reads a panel before confirming it.
    float readSeconds = 1.5f;
    /// No progress (no new step lit, not getting closer to the step, no press) for this long and
    /// the bot gives up, naming the step. [Limit: > readSeconds]
    float stuckSeconds = 20.0f;
    /// A corner of the path counts as reached this close to it.
    float cornerRadius = 0.35f;
    /// Getting this much closer to the step than ever before counts as progress.
    float progressStep = 0.25f;
    /// The success panel must have been up this long before a level with nothing left to press
    /// counts as played: the level is recorded a moment after its panel opens.
    float recordSeconds = 2.0f;
};

/// A level step as the bot sees it: a marker of the frame's draw list (FrameView::markers, built as
/// the window builds it, headless too), as a person sees the lit step's beacon and arrow; the task
/// line over the view is read and logged when it changes. A step whose marker is not drawn (no
/// particle system, or one that is not playing) is not seen, so the bot cannot find it and gives up
/// its level. With several markers at once the bot goes to the nearest (straight-line distance;
/// scene order breaks a tie). A step that lights another while the bot stands at it and stays lit
/// itself is left behind. A level number with no level root (20 after the last level) leaves nothing
/// to play: the bot says so and finishes.
///
/// Each frame, in this order:
///  1. A level that failed (the failure panel showing) ends the run: the bot gives up.
///  2. A button that is showing (its object active, the Button enabled and interactable, every Canvas
///     above it enabled) and that has been showing for `readSeconds` is clicked, one a time, panel
///     and action buttons alike, once it is in sight: a press on its middle would reach it, not a
///     picture painted over it (a cut scene's); until then it counts as not read yet. While one is
///     showing and not yet read the bot stands still. A button
///     pressed once that stays on screen is not pressed again until it has gone and come back or the
///     texts on its panel have changed (a dialogue's next line).
///     Buttons that leave the level or distract from it are never pressed: pause, home, replay,
///     restart, skip, horn, rate, help, promotions.
///  3. Otherwise the bot goes to the step: in the car when the player is in it (the car on, the
///     character hidden, the driving controls showing; throttle and steering on the driving canvas's
///     axes), else on foot (the "Horizontal" / "Vertical" joystick
///     axes, relative to the player's facing), along the navmesh path from NavSystem::FindPath.
///     At the marker's foot (or at the end of the navmesh path right beside it) it stops; if the
///     marker still shows after `readSeconds` and an on-screen "Eating" button shows, it taps that.
///  4. Nothing lit, a step it cannot get closer to, or a step that does nothing while it stands in
///     it, for `stuckSeconds`: it logs an error naming the level and the step and gives up.
/// Started in a level, it plays that level and finishes when the scene changes away from it. Started
/// in the front end, it plays the day: in the menu, mode and grid scenes it closes popups and presses
/// Play, an indoor character (the button that opens them first) and the grid's newest open level
/// (the highest whose picture is not the lock), waits out the loading screens, plays each level and
/// presses its Next; it finishes when the final success panel leaves nothing to press. Any other
/// scene without a level controller has nothing to play: it says so and finishes.
/// What it does goes to the log ("autoplay: ..." lines), once per change, never every frame.
class Autoplay {
public:
    explicit Autoplay(AutoplaySettings settings = {}) : mSettings(settings) {}

    /// Decides this frame's inputs and feeds them to the world's Input (clicks are queued for the
    /// frame's input phase). Call it once per frame, just before World::Tick.
    void BeforeFrame(World& world);

    /// True once the bot has given up; Failure() says why.
    bool GaveUp() const { return mGaveUp; }
    /// True once the bot has nothing left to do (given up, or a scene without a level).
    bool Finished() const { return mFinished; }
    const std::string& Failure() const { return mFailure; }

private:
    struct Step {
        std::string name;         ///< the marker's object
        glm::vec3 centre{0.0f};  ///< the marker's foot
    };

    bool PressShowingButton(World& world, double now);
    bool PressFrontEndButton(World& world, double now);
    std::optional<Step> NearestStep(World& world, glm::vec3 from);
    void GoTo(World& world, GameManager& gm, const Step& step, double now);
    void Walk(World& world, const Transform& player, glm::vec3 towards, float slowDown);
    void Drive(World& world, GameManager& gm, const NavPath& path, glm::vec3 goal, float distance,
               double now);
    /// What the bot reads from the hierarchy, worked out again when the world's structure changes:
    /// every button in scene order and whether this is a front-end scene.
    struct KnownObjects {
        const World* world = nullptr;
        std::uint64_t version = 0;
        std::vector<Button*> buttons;
        bool frontEnd = false;
    };
    const KnownObjects& Known(const World& world);

    /// Presses `b` through the bot's pointer router at the middle of the button on `view`.
    void Press(const FrameView& view, const Button& b);
    void TapEating(World& world);
    void Stop(World& world);
    void GiveUp(World& world, const std::string& why);
    void Say(World& world, const std::string& what);
    void Progress(double now) { mLastProgress = now; }

    AutoplaySettings mSettings;
    bool mStarted = false;
    bool mWholeDay = false;  // started outside a level: goes on through the front end to the next
    bool mGaveUp = false;
    bool mFinished = false;
    std::string mFailure;
    std::string mLastSaid;

    std::string mScene;  // the scene the state below belongs to
    std::map<const Button*, double> mShowingSince;
    std::vector<Ref<Button>> mShowing;  // keeps the keys above honest: a destroyed button drops out
    std::set<const Button*> mCovered;   // showing, but under another picture: not being read yet
    struct Pressed {
        Ref<Button> button;
        std::string panelText;  // what its panel said when it was pressed
    };
    std::vector<Pressed> mPressed;  // pressed and not gone away (nor its panel changed) since
    double mLastPress = -1e9;
    double mSuccessSince = -1.0;  ///< when the current scene's success panel was first seen up (-1: not yet)
    bool mAnyShowing = false;     // a button the bot may press is showing (being read, or pressed now)
    double mLastProgress = 0.0;
    std::string mTaskLine;             // the task line as last read
    std::string mStepName;             // the step being gone to
    std::string mLastDone;             // the last step that went out while the bot went to it
    std::set<std::string> mLitBefore;  // the steps lit last frame
    std::set<std::string> mAnswered;   // steps that lit the next one and stayed lit themselves
    float mBestDistance = 0.0f;
    double mInsideSince = -1.0;
    double mCloserAt = 0.0;         // when the walk last got closer to its step
    double mWalkedAt = -1.0;        // the last frame the bot walked
    double mSidestepUntil = -1.0;   // stepping aside until then
    float mSidestepSide = 1.0f;     // the side of the next step aside: 1 right, -1 left
    bool mEatingHeld = false;
    std::vector<InputAxis> mDrivenAxes;  // driving axes set this frame, let go when not driving
    std::optional<InputButton> mBrakeButton;
    PointerRouter mPointers;      // the bot's finger on the buttons it presses
    double mStalledSince = -1.0;  // the car under throttle but not moving, since
    double mReverseUntil = -1.0;  // backing off until
    KnownObjects mKnown;
};


}  // namespace fd
