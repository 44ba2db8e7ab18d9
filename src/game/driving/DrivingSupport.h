// Small helpers the driving and outdoor steps share: checked array entries, placing the player,
// reaching the level-success sequence and the minimap, stopping a volume's particles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace fd {

class GameManager;
class TriggerScript;

namespace driving {

/// Entry `index` of `entries`, a scene-set array field of `owner` (RaceKids.Onobject). A short array or
/// an empty entry is a fault of the level content: throws MissingReference naming the field by its
/// label, the entry and how many entries there are, so the engine logs it and the step stops there
/// instead of reading out of range.
template <class T>
T& Entry(const Component& owner, const std::vector<Ref<T>>& entries, std::size_t index) {
    if (index >= entries.size())
        throw MissingReference(owner.FieldLabel(entries) + " has " + std::to_string(entries.size()) +
                               " entries, entry " + std::to_string(index) + " is needed");
    if (!entries[index])
        throw MissingReference(entries[index].Label() + "[" + std::to_string(index) + "] is empty");
    return *entries[index].Get();
}

/// World position, then world rotation of `where`; scale and parent of `what` stay.
inline void PlaceAt(Transform& what, const Transform& where) {
    what.SetPosition(where.Position());
    what.SetRotation(where.Rotation());
}

/// The TriggerScript beside the level controller: its StayinParking is the level-success sequence.
TriggerScript& SuccessSequence(const GameManager& gm);

/// The minimap kit's controller on the controller's minimap image follows `target` from now on.
void MinimapFollow(const GameManager& gm, Transform& target);

/// Stops the particle system on `object` (a marker or a volume); `what` names it in the fault.
void StopParticles(SceneObject& object, const std::string& what);

/// Stops the particles of `object`'s children 0 to count-1: a missing child or a child without a
/// particle system is a content fault naming `object` and the child's index.
void StopChildParticles(SceneObject& object, int count);

}  // namespace driving
}  // namespace fd
