// The options live in the store beside the progress, so a progress reset writes them back after it
// has deleted everything else: the player's volume is not part of their progress.
#include "game/frontend/SettingsMenu.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/Options.h"
#include "engine/ui/TextLabel.h"

namespace fd {

// Buttons change options by writing to the settings store, and the labels are filled by reading
// the store back each frame, so the component keeps no option value of its own. A press goes
// through Change or Toggle into the store, and Update turns the stored value into text. The
// progress reset takes two steps: ResetProgress only opens the confirmation, and ResetYes does the
// deleting.
void SettingsMenu::Describe(TypeInfo<SettingsMenu>& t) {
    FD_FIELD(t, MusicText);
    FD_FIELD(t, SoundText);
    FD_FIELD(t, LookText);
    FD_FIELD(t, ShadowsText);
    FD_FIELD(t, ScaleText);
    FD_FIELD(t, FullscreenText);
    FD_FIELD(t, ResetConfirm);
    FD_OP(t, MusicDown);
    FD_OP(t, MusicUp);
    FD_OP(t, SoundDown);
    FD_OP(t, SoundUp);
    FD_OP(t, LookDown);
    FD_OP(t, LookUp);
    FD_OP(t, ShadowsToggle);
    FD_OP(t, ScaleDown);
    FD_OP(t, ScaleUp);
    FD_OP(t, FullscreenToggle);
    FD_OP(t, ResetProgress);
    FD_OP(t, ResetYes);
    FD_OP(t, ResetNo);
}

namespace {

// The sum is limited before it is stored, so a press at the end of the range writes the same value
// again. In a range of 0 to 100 with a step of 10, a value of 95 goes up to 100, and the next
// press down gives 90.
void Change(SettingsStore& store, const options::Option& option, int by) {
    store.SetInt(option.key, std::clamp(option.Read(store) + by, option.lowest, option.highest));
}

// Any nonzero value counts as on: a value of 5 becomes 0, and the next press stores 1.
void Toggle(SettingsStore& store, const options::Option& option) {
    store.SetInt(option.key, option.Read(store) ? 0 : 1);
}

// Update calls this for six labels each frame, so SetText runs only when the text differs.
void Show(const Ref<TextLabel>& label, const std::string& text) {
    if (label && label->text != text) label->SetText(text);
}

}  // namespace

void SettingsMenu::Update() {
    const SettingsStore& store = GetWorld().Store();
    const auto percent = [&](const options::Option& o) { return std::to_string(o.Read(store)) + "%"; };
    const auto onOff = [&](const options::Option& o) { return std::string(o.Read(store) ? "On" : "Off"); };
    Show(MusicText, percent(options::cMusicVolume));
    Show(SoundText, percent(options::cSoundVolume));
    Show(LookText, percent(options::cLookSensitivity));
    Show(ShadowsText, onOff(options::cShadows));
    Show(ScaleText, percent(options::cResolutionScale));
    Show(FullscreenText, onOff(options::cFullscreen));
}

void SettingsMenu::MusicDown() { Change(GetWorld().Store(), options::cMusicVolume, -options::cMusicVolume.step); }
void SettingsMenu::MusicUp() { Change(GetWorld().Store(), options::cMusicVolume, options::cMusicVolume.step); }
void SettingsMenu::SoundDown() { Change(GetWorld().Store(), options::cSoundVolume, -options::cSoundVolume.step); }
void SettingsMenu::SoundUp() { Change(GetWorld().Store(), options::cSoundVolume, options::cSoundVolume.step); }
void SettingsMenu::LookDown() { Change(GetWorld().Store(), options::cLookSensitivity, -options::cLookSensitivity.step); }
void SettingsMenu::LookUp() { Change(GetWorld().Store(), options::cLookSensitivity, options::cLookSensitivity.step); }
void SettingsMenu::ShadowsToggle() { Toggle(GetWorld().Store(), options::cShadows); }
void SettingsMenu::ScaleDown() { Change(GetWorld().Store(), options::cResolutionScale, -options::cResolutionScale.step); }
void SettingsMenu::ScaleUp() { Change(GetWorld().Store(), options::cResolutionScale, options::cResolutionScale.step); }
void SettingsMenu::FullscreenToggle() { Toggle(GetWorld().Store(), options::cFullscreen); }

void SettingsMenu::ResetProgress() {
    ResetConfirm->SetActive(true);
}

void SettingsMenu::ResetYes() {
    SettingsStore& store = GetWorld().Store();
    std::vector<std::pair<const char*, int>> kept;
    // Only options that have a key are remembered, so one that was never stored is not written by
    // the reset either. The values must be copied out before DeleteAll; the key pointers are the
    // options' own and outlast it.
    for (const options::Option* o : options::cAll)
        if (store.HasKey(o->key)) kept.emplace_back(o->key, store.GetInt(o->key));
    store.DeleteAll();
    for (const auto& [key, value] : kept) store.SetInt(key, value);
    GetWorld().GetLog().Info("Progress reset; the options are kept");
    ResetConfirm->SetActive(false);
}

void SettingsMenu::ResetNo() {
    ResetConfirm->SetActive(false);
}

}  // namespace fd
