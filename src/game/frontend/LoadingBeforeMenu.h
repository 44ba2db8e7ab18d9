// The boot splash of the main menu, the menu's switch-on, and the background scene loader with its bar.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace fd {

class ImageWidget;
struct AsyncOperation;

/// The splash bar fills over exactly 7 s of game time; then the MenuManager beside it is enabled and this
/// component disables itself. Needs a MenuManager on its own object.
class LoadingBeforeMenu : public Component {
public:
    FD_COMPONENT(LoadingBeforeMenu)
    static void Describe(TypeInfo<LoadingBeforeMenu>& t);

    static constexpr double cSplashSeconds = 7.0;

    Ref<ImageWidget> loadingBar;

    /// Empties the bar and starts the 7-second wait.
    void Awake() override;
    /// Adds deltaTime / 7 to the bar while enabled.
    void Update() override;

private:
    Sequence Splash();
};

/// Shows the menu canvas when first enabled (the splash does that). Starts disabled in the scene.
class MenuManager : public Component {
public:
    FD_COMPONENT(MenuManager)
    static void Describe(TypeInfo<MenuManager>& t) { FD_FIELD(t, MainCanvas); }

    Ref<SceneObject> MainCanvas;

    void Start() override;

private:
    // Shows the canvas after 5 s and writes 1 under "loading"; nothing in the game starts it, and the
    // value is never read.
    Sequence wait();
};

/// Loads `sceneToLoad` in the background once its object is first activated, driving the image on
/// `loadingFiller` from the load's progress (full from 0.9 on). When the load reports done it logs
/// "loading is complete" and removes `loadingObj`. A load that cannot start or fails is logged (by the
/// world) and the bar stops where it is.
class LoadingScript : public Component {
public:
    FD_COMPONENT(LoadingScript)
    static void Describe(TypeInfo<LoadingScript>& t) {
        FD_FIELD(t, loadingObj);
        FD_FIELD(t, loadingFiller);
        FD_FIELD(t, sceneToLoad);
    }

    Ref<SceneObject> loadingObj;
    Ref<SceneObject> loadingFiller;
    std::string sceneToLoad;

    void Awake() override;
    /// The load this loader follows (null before Awake); tests read and steer its progress.
    const std::shared_ptr<AsyncOperation>& Operation() const { return mOperation; }

private:
    Sequence Follow();

    std::shared_ptr<AsyncOperation> mOperation;
};

}  // namespace fd
