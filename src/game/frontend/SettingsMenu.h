// The settings screen: the player's options (music and sound volume, look sensitivity, shadows,
// resolution scale, fullscreen) changed with buttons and shown as they change, and a progress reset
// that asks first.
#pragma once

#include "engine/core/Component.h"

namespace fd {

class TextLabel;

/// Each button press changes one option in the settings store at once (saved by the end of the
/// frame), held to the option's range; whoever applies an option reads it from the store, so a change
/// is heard or seen on the next frame. Each frame the labels show the stored values. A label that is
/// absent is skipped.
///
/// `ResetProgress` shows `ResetConfirm`; `ResetYes` deletes every key of the store except the options
/// themselves and hides it again; `ResetNo` only hides it.
class SettingsMenu : public Component {
public:
    FD_COMPONENT(SettingsMenu)
    static void Describe(TypeInfo<SettingsMenu>& t);

    Ref<TextLabel> MusicText;
    Ref<TextLabel> SoundText;
    Ref<TextLabel> LookText;
    Ref<TextLabel> ShadowsText;
    Ref<TextLabel> ScaleText;
    Ref<TextLabel> FullscreenText;
    Ref<SceneObject> ResetConfirm;

    void Update() override;

    void MusicDown();
    void MusicUp();
    void SoundDown();
    void SoundUp();
    void LookDown();
    void LookUp();
    void ShadowsToggle();
    void ScaleDown();
    void ScaleUp();
    void FullscreenToggle();
    void ResetProgress();
    void ResetYes();
    void ResetNo();
};

}  // namespace fd
