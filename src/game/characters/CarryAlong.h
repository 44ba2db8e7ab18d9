// A thing that goes where its carrier goes: an item in the player's hand from pick-up to put-down, a
// passenger in the car.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fd {

/// Each LateUpdate while its object is active, the object goes with its carrier. With `carrier` set
/// it takes the carrier's pose with `offset` (metres, in the carrier's own axes) and `turn` (degrees,
/// Euler) applied: a passenger in the car. Otherwise it rides on the hand of the player who is
/// walking: the first transform named `handName` ("Hand.R", the right hand's joint of the characters'
/// models) under the active object with a CharacterMover tagged "Player". It goes where that joint is
/// in this frame's pose (wherever the walk or a chore swings it), `offset` away from it in the
/// player's own axes, turned as the player is and then by `turn`, so a tray rides level with the hand
/// rather than tipping with the wrist. A player whose figure has no hand carries it in front of them
/// at waist height. So an item shown in the hand at pick-up follows the hand until the put-down hides
/// it. With no carrier to be found it stays where it is.
class CarryAlong : public Component {
public:
    FD_COMPONENT(CarryAlong)
    static void Describe(TypeInfo<CarryAlong>& t) {
        FD_FIELD(t, carrier);
        FD_FIELD(t, handName);
        FD_FIELD(t, offset);
        FD_FIELD(t, turn);
    }

    Ref<Transform> carrier;
    std::string handName = "Hand.R";
    glm::vec3 offset{0.0f};
    glm::vec3 turn{0.0f};

    /// Goes to its carrier at once, so a thing shown in the hand is never drawn where it was first.
    void OnEnable() override;
    void LateUpdate() override { Follow(); }

private:
    void Follow();
    Transform* Carrier();
    Ref<Transform> mHand;    // the hand found last (or the player, when they have none), kept while they walk
    Ref<Transform> mPlayer;  // whose hand it is
    bool mHandIsJoint = false;
};

}  // namespace fd
