// The controller of one level in the gameplay scene: which level plays, its task text, where the
// player and the car start, the in-level panels and controls, score and the end of the level.
//
// The scene fills its fields and binds its operations by name; the work is done by its parts: the
// level flow (start, staging, recording, leaving), the panels, the player's controls and the
// promotions. Each operation below hands over to the part that does it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/WorldLocal.h"
#include "game/level/LevelFlow.h"
#include "game/level/LevelPanels.h"
#include "game/level/PlayerControls.h"
#include "game/level/Promotions.h"

namespace fd {

class Button;
class Camera;
class Canvas;
class ImageWidget;
class TextLabel;

class GameManager : public Component {
public:
    FD_COMPONENT(GameManager)
    static void Describe(TypeInfo<GameManager>& t);

    /// The controller of the world's gameplay scene (the one that started last); each world has its own.
    static constexpr WorldLocal<Ref<GameManager>> Instance{};

    // ---- fields, in declaration order (the scene fills the references)
    int ID = 0;  ///< the level being played, 0..19 (20 after the last level)
    int T_Score = 0;
    std::vector<Ref<SceneObject>> Levels;
    Ref<Transform> Player;
    std::vector<Ref<Transform>> PlayerSpawnPosition;
    std::vector<Ref<Transform>> ParkingObj;
    std::vector<Ref<SceneObject>> Parking;
    std::vector<Ref<SceneObject>> ParkingPosition;
    std::vector<Ref<SceneObject>> LevelStartParticle;
    std::vector<Ref<SceneObject>> EnvObjects;
    Ref<SceneObject> Joystick;
    Ref<SceneObject> TrackPad;
    Ref<SceneObject> SprintButton;
    Ref<SceneObject> TriggerParticle;
    std::vector<Ref<SceneObject>> PlayerDropPosition;
    Ref<SceneObject> CarPlayer;
    std::vector<Ref<SceneObject>> CarPosition;
    std::vector<Ref<SceneObject>> HandBags;
    std::vector<Ref<Camera>> RotateCamera;
    Ref<SceneObject> DriveCamera;
    Ref<Camera> MoveCamera;
    Ref<ImageWidget> ParkingFill;
    Ref<ImageWidget> SuccessBoxFinal;
    Ref<ImageWidget> SuccessBox;
    Ref<ImageWidget> FailedBox;
    Ref<ImageWidget> PauseBox;
    Ref<ImageWidget> SkipBox;
    Ref<ImageWidget> RateBox;
    Ref<ImageWidget> InfoBox;
    Ref<ImageWidget> DriveControlsPopup;
    Ref<ImageWidget> MiniMap;
    Ref<ImageWidget> FadeImage;
    Ref<ImageWidget> BannerIage;
    Ref<TextLabel> InfoText;
    Ref<TextLabel> HealthText;
    Ref<TextLabel> ScoreText;
    Ref<Canvas> DriveCanvas;
    Ref<Button> levelup;
    std::vector<Ref<Button>> ControlsButto;
    Ref<ImageWidget> HealthPanel;
    Ref<Canvas> ButonsCanvas;
    int PlayerHealth = 5;
    bool LowHealth = false;
    bool successbool = false;
    bool stopbool = true;
    AudioClip HornSound;
    AudioClip ButtonSound;
    AudioClip DoorBell;
    std::vector<Material> PlayerMaterial;

    /// The outdoor grid's choice ("Level1" at creation); no operation reads it.
    int OutdoorChoice() const { return ID1; }

    // ---- engine events
    /// The creation sequence; PlayerActive on the same object must have run its own first.
    void Awake() override;
    /// The back key opens the pause panel.
    void Update() override;
    /// Leaving the scene gives the menus the top banner back.
    void OnDestroy() override;

    // ---- level start
    void LoadLevel();
    void PlayerPosiTion();

    // ---- task panel and controls
    void ShowInfoBox();
    void HideInfoBox();
    void InfoOK();
    void HideCanvas();
    void ShowCanvas();
    void HideGameGUI();
    void ShowGameGUI();
    void ShowDriveControls();
    void HideDriveControls();
    void FreezPlayer();
    void UnFreezPlayer();

    // ---- success
    void OnSuccessCam();
    void OffSuccessCam();
    void ShowSuccessBox();
    /// The end-of-level ad point, then the level recorded. Scheduled 4 s into the success sequence; a
    /// no-op once a success-panel button has recorded the level ahead of it.
    void LevelComplete();
    void AdsCode();
    void LevelUP();
    /// The success panel's next and replay buttons. Pressed while the panel is up and before the level
    /// has been recorded, each records it first (LevelComplete), so a quick press keeps the level won.
    void SuccessNext();
    void SuccessRestart();

    // ---- failure, skip, pause, leaving
    void ShowFailedBox();
    void SkipWindow();
    void SkipYes();
    void SkipNO();
    void Pause();
    void Resume();
    void Restart();
    void Home();

    // ---- rating, sounds, small actions
    void RateUs();
    void NoRate();
    void ButtonClickSound();
    void HornPlay();
    void FadeImageFalse();
    /// The dialogue panel's button: the click sound, then the next line of the dialogue checkpoint the
    /// player entered last (`TriggerParticle`).
    void DialogueCheck();
    void Promo1();
    void Promo2();
    void Promo3();

    static constexpr int cLastLevel = 19;

private:
    friend class LevelFlow;
    friend class LevelPanels;
    friend class PlayerControls;
    /// One shot on the audio source of the controller's own object.
    void PlaySound(const AudioClip& clip, float volume);

    int ID1 = 10;
    std::string key = "Level";
    std::string key1 = "Level1";
    LevelFlow mFlow{*this};
    LevelPanels mPanels{*this};
    PlayerControls mControls{*this};
    Promotions mPromotions{*this};
};

}  // namespace fd
