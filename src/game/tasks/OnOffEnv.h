// A door trigger: the door's animator opens (or closes) it when the player comes near, and both of
// its bools are cleared 4 s later.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

class StateAnimator;

/// On a trigger volume that is a child of the door; the door (the parent) carries the state animator.
/// Entry by the player sets its bool "Open" (when `OpenDoor`) or "Close" to true and schedules
/// "DoorPosition" after 4 s, which sets "Open" and then "Close" to false. Every entry does it again;
/// the trigger stays. A trigger without a parent, or a parent without a state animator, is a
/// level-content fault (logged, nothing set).
class OnOffEnv : public Component {
public:
    FD_COMPONENT(OnOffEnv)
    static void Describe(TypeInfo<OnOffEnv>& t) {
        FD_FIELD(t, OnObject);
        FD_FIELD(t, OffObject);
        FD_FIELD(t, OpenDoor);
        FD_OP(t, DoorPosition);
    }

    std::vector<Ref<SceneObject>> OnObject;   ///< kept for the level content; nothing reads it
    std::vector<Ref<SceneObject>> OffObject;  ///< kept for the level content; nothing reads it
    bool OpenDoor = false;

    void OnTriggerEnter(Collider& other) override;
    void DoorPosition();

private:
    StateAnimator& DoorAnimator() const;
};

}  // namespace fd
