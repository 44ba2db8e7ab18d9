// A wait records when the sequence may resume; the world resumes it in the frame that reaches it.
#include "engine/core/Sequence.h"

#include "engine/core/World.h"

namespace fd {

void WaitFor::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.resumeAt = p.world->GetTime().time + (seconds > 0.0 ? seconds : 0.0);
    p.minFrame = p.world->GetTime().frameCount + 1;
    p.order = p.world->NextOrder();
}

}  // namespace fd
