// A thing that goes where its carrier goes: an item in the player's hand from pick-up to put-down, a
// passenger in the car.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fd {

/// Each LateUpdate while its object is active, the object takes the pose of its carrier with `offset`
/// (metres, in the carrier's own axes) and `turn` (degrees, Euler) applied. The carrier is `carrier`
/// when set; otherwise the hand point of the player who is walking: the first transform named
/// `handName` ("Hand.R", the right hand's joint of the characters' models) under the active object
/// with a CharacterMover tagged "Player", or, when that has none, a spot in front of them at waist
/// height. So an item shown in the hand at pick-up follows the hand until the put-down hides it. With
/// no carrier to be found it stays where it is.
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

    void OnEnable() override { mHand = nullptr; }
    void LateUpdate() override;

private:
    Transform* Carrier();
    Ref<Transform> mHand;  // the hand found last, kept while its player walks
    bool mHandIsJoint = false;
};

}  // namespace fd
