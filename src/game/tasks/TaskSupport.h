// Small helpers the household-task components share: a component looked up on an object,
// an index checked against an array's length, and button listeners that hold their component weakly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace fd {

/// The component T on `object`, which no reference names (a parent, the object that entered); throws
/// MissingReference naming `field` and the object when it has no T (the engine logs it at the callback
/// boundary). For an object a reference names, Component::RequireOn says it from the reference's label.
template <class T>
T& ComponentOf(SceneObject& object, const char* field) {
    if (T* found = object.GetComponent<T>()) return *found;
    throw MissingReference(std::string(field) + " (" + object.Path() + ") has no " + T::TypeName());
}

/// `list[index]`, where `list` is a reflected field of `owner`, or MissingReference naming the field by
/// its label and the length when the index is out of range.
template <class E>
E& ElementOf(const Component& owner, std::vector<E>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw MissingReference(owner.FieldLabel(list) + " has " + std::to_string(list.size()) +
                               " elements, no element " + std::to_string(index));
    return list[static_cast<size_t>(index)];
}

/// A click listener that runs `op` on `owner` while it exists, as a callback of `owner` (a fault is
/// logged against it), and does nothing once it is gone.
template <class T>
std::function<void()> GuardedListener(T& owner, const char* name, void (T::*op)()) {
    Ref<T> self(&owner);
    return [self, name, op] {
        T* target = self.Get();
        if (!target) return;
        target->GetWorld().Guard(*target, name, [&] { (target->*op)(); });
    };
}

}  // namespace fd
