// The coin wallet: a balance kept in the settings store under a key the scene chooses, shown in a label.
#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class AudioSource;
class TextLabel;

/// Nothing in the game spends or earns coins through it: its operations are for the buttons of the
/// screen that holds it. Sums are held to the int range (a stored balance can be edited by hand).
class MoneyManagement : public Component {
public:
    FD_COMPONENT(MoneyManagement)
    static void Describe(TypeInfo<MoneyManagement>& t);

    static constexpr int cBonusCoins = 1000000;

    std::string totalMoneyKey;
    Ref<TextLabel> totalMoneyText;
    Ref<AudioSource> audioSource;
    AudioClip buyClip;
    AudioClip errorClip;

    /// Takes the object's AudioSource, reads the balance and shows it.
    void Awake() override;
    /// H (went down) deletes the whole store; E adds a million to the stored balance only.
    void Update() override;

    int GetMoney() const { return totalMoney; }
    /// Both add `value` (which may be negative), show the balance and store it.
    void SetMoney(int value);
    void ChangeMoney(int value);
    /// 50 or less: the plain number; 51 or more: digits grouped in threes ("1,234").
    void UpdateDisplay();
    /// The buy sound for id 0, the error sound for any other id.
    void PlayAudio(int id);

    /// The label text for `balance`.
    static std::string Format(int balance);

private:
    int totalMoney = 0;
};

}  // namespace fd
