// The balance in memory is a copy read at creation; every change writes the whole copy back.
#include "game/frontend/MoneyManagement.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/TextLabel.h"

namespace fd {

// Keeps a coin balance in memory and mirrors it to the settings store and a label. Awake has to
// run first, since it fetches the audio source that PlayAudio uses and loads the balance that
// later changes build on. SetMoney and ChangeMoney share one path: saturated sum, label, then
// store.
void MoneyManagement::Describe(TypeInfo<MoneyManagement>& t) {
    FD_FIELD(t, totalMoneyKey);
    FD_FIELD(t, totalMoneyText);
    FD_FIELD(t, audioSource);
    FD_FIELD(t, buyClip);
    FD_FIELD(t, errorClip);
    FD_OP(t, SetMoney);
    FD_OP(t, ChangeMoney);
    FD_OP(t, UpdateDisplay);
    FD_OP(t, PlayAudio);
}

namespace {
int SaturatingAdd(int a, int b) {
    // Widening before the addition matters, because overflow in int is undefined; 2147483000 +
    // 1000000 therefore ends at 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

std::string MoneyManagement::Format(int balance) {
    std::string digits = std::to_string(balance);
    // Negative balances leave here too, so a minus sign never reaches the grouping loop.
    if (balance <= 50) return digits;
    std::string grouped;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 has n = 7, giving
        // commas at i = 1 and i = 4, "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += digits[static_cast<size_t>(i)];
    }
    return grouped;
}

void MoneyManagement::Awake() {
    audioSource = GetComponent<AudioSource>();
    totalMoney = Store().GetInt(totalMoneyKey);
    UpdateDisplay();
}

void MoneyManagement::Update() {
    const Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(Key::H)) Store().DeleteAll();
    if (input.GetKeyDown(Key::E))
        Store().SetInt(totalMoneyKey, SaturatingAdd(Store().GetInt(totalMoneyKey), cBonusCoins));
}

void MoneyManagement::SetMoney(int value) {
    ChangeMoney(value);
}

void MoneyManagement::ChangeMoney(int value) {
    totalMoney = SaturatingAdd(totalMoney, value);
    UpdateDisplay();
    Store().SetInt(totalMoneyKey, totalMoney);
}

void MoneyManagement::UpdateDisplay() {
    totalMoneyText->SetText(Format(totalMoney));
}

void MoneyManagement::PlayAudio(int id) {
    audioSource->PlayOneShot(id == 0 ? buyClip : errorClip);
}

}  // namespace fd
