// The timed activation.
#include "game/tasks/OnObjectTime.h"

#include "engine/core/World.h"

namespace fd {

// Waits once, then hands over: the object holding the timer goes as the next comes on.
void OnObjectTime::Start() {
    Schedule("OnNext", Time);
}

void OnObjectTime::OnNext() {
    NextObject->SetActive(true);
    GetWorld().Destroy(Object());
}

}  // namespace fd
