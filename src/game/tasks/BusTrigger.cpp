// The bus cut: every step is an operation scheduled by name on the trigger itself.
#include "game/tasks/BusTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ImageWidget.h"
#include "game/tasks/TaskSupport.h"

namespace fd {

namespace {
// Index of the object seen between the two fades; FadeFirst hides it and FadeFun shows it.
constexpr int cShownBetween = 3;
}

void BusTrigger::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    Schedule("FadeFirst", 1.0f);
    Schedule("FadeFun", 2.0f);
}

void BusTrigger::FadeFirst() {
    FadeImage->Object().SetActive(true);
    ElementOf(*this, ObjecOff, cShownBetween)->SetActive(false);
}

void BusTrigger::FadeFun() {
    FadeImage->Object().SetActive(false);
    // The loop also hides element 3, so showing it must come afterwards or it would stay hidden
    // between the fades.
    for (auto& o : ObjecOff) o->SetActive(false);
    ElementOf(*this, ObjecOff, cShownBetween)->SetActive(true);
    // Both delays count from this call, itself 2 s after entry, so they land at 6 s and 7 s.
    Schedule("FadeFirst", 4.0f);
    Schedule("FadeLast", 5.0f);
}

void BusTrigger::FadeLast() {
    FadeImage->Object().SetActive(false);
    NextParticle->SetActive(true);
    GetWorld().Destroy(Object());
}

}  // namespace fd
