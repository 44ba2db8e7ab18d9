// Pairs by index; a DropPass shorter than SitPass stops the swap at the first missing pair.
#include "game/driving/DropPassanger.h"

#include "engine/physics/Collider.h"
#include "game/driving/DrivingSupport.h"

namespace fd {

void DropPassanger::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    for (std::size_t i = 0; i < SitPass.size(); ++i) {
        driving::Entry(*this, SitPass, i).SetActive(true);
        driving::Entry(*this, DropPass, i).SetActive(false);
    }
}

}  // namespace fd
