// The mode choice (indoor, outdoor, free play), its two locks and the rewarded-video offer that lifts them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/WorldLocal.h"

namespace fd {

class Canvas;
class ImageWidget;

/// Locks are pictures only: the mode operations never look at them. A lock's offer panel asks the video
/// service for a rewarded video; a finished one runs the reward operation of that panel's lock, a video
/// that cannot be shown runs IfVideoNotWatched, a skipped one leaves everything as it was.
class ModeSelection : public Component {
public:
    FD_COMPONENT(ModeSelection)
    static void Describe(TypeInfo<ModeSelection>& t);

    /// The chosen way to play: 1 indoor, 2 outdoor, 3 free play; 0 until a mode is chosen in the world.
    static constexpr WorldLocal<int> Modes{};

    Ref<ImageWidget> lockimage;
    Ref<ImageWidget> lockimage1;
    Ref<Canvas> WatchVideoCanvas;
    Ref<Canvas> WatchVideoCanvas1;
    Ref<SceneObject> NotAvail;
    std::string modeskey = "Unlocked";
    std::string modeskey1 = "Unlocked1";

    /// Hides the no-video notice.
    void Awake() override;
    /// The back key, held, asks for "Inappurchase"; then the locks of unlocked keys are hidden.
    void Update() override;

    void InDoor();
    void OutDoor();
    void Free();
    void LoadNextScene();
    void WatchVideocanvas();
    void WatchVideocanvas1();
    /// The first lock's watch button: a rewarded video whose reward is IfVideoWatch1.
    void WatchVideoButton();
    /// The second lock's watch button: a rewarded video whose reward is IfVideoWatch.
    void WatchVideoButton1();
    /// Kept for bindings; the watch buttons ask for the video.
    void ShowRewardedAd() {}
    void ShowRewardedAd1() {}
    void NotWatch();
    void IfVideoWatch();
    void IfVideoWatch1();
    void IfVideoNotWatched();
    void NotAvailoff();
    void onRewardedVideoCompleted();

    /// The scene a mode leads to ("LevelSelector", "LevelSelectorOutdoor", "MainScene"), or empty.
    static const char* SceneOfMode(int mode);

private:
    void AskForVideo(void (ModeSelection::*reward)(), const char* rewardName);
};

}  // namespace fd
