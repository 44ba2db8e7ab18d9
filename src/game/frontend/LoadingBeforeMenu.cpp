// The splash bar and its wait run on the same 7 seconds of game time, so the bar is full when the menu
// comes on; the loader's bar shows full for the last tenth, when only the switch itself is left.
#include "game/frontend/LoadingBeforeMenu.h"

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ImageWidget.h"
#include "game/StoreKeys.h"

namespace fd {

void LoadingBeforeMenu::Describe(TypeInfo<LoadingBeforeMenu>& t) {
    FD_FIELD(t, loadingBar);
}

void LoadingBeforeMenu::Awake() {
    loadingBar->SetFillAmount(0.0f);
    StartSequence(Splash());
}

void LoadingBeforeMenu::Update() {
    const float step = GetWorld().GetTime().deltaTime / static_cast<float>(cSplashSeconds);
    loadingBar->SetFillAmount(loadingBar->fillAmount + step);
}

Sequence LoadingBeforeMenu::Splash() {
    co_await Wait(cSplashSeconds);
    Require<MenuManager>().SetEnabled(true);
    SetEnabled(false);
}

void MenuManager::Start() {
    MainCanvas->SetActive(true);
}

Sequence MenuManager::wait() {
    co_await Wait(5.0);
    MainCanvas->SetActive(true);
    Store().SetInt(keys::Loading, 1);
}

void LoadingScript::Awake() {
    mOperation = GetWorld().LoadSceneAsync(sceneToLoad);
    StartSequence(Follow());
}

Sequence LoadingScript::Follow() {
    const std::shared_ptr<AsyncOperation> op = mOperation;
    while (true) {
        if (op->isDone) {
            DebugLog("loading is complete");
            GetWorld().Destroy(*loadingObj);
            co_return;
        }
        // The world has already logged why; a bar that keeps polling a dead load would never end.
        if (op->failed) co_return;
        ImageWidget& bar = RequireOn<ImageWidget>(loadingFiller);
        bar.SetFillAmount(op->progress);
        if (bar.fillAmount >= 0.9f) bar.SetFillAmount(1.0f);
        co_await NextFrame();
    }
}

}  // namespace fd
