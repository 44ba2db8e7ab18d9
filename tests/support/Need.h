// Reaching a component a test cannot go on without.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace fd::test {

/// The component of type T on `o`; fails the test (and stops it) when there is none.
template <class T>
T& Need(SceneObject& o) {
    T* c = o.GetComponent<T>();
    if (!c) {
        ADD_FAILURE() << o.Path() << " has no " << TypeOf<T>().Name();
        throw std::runtime_error(o.Path() + " has no " + TypeOf<T>().Name());
    }
    return *c;
}

/// The component of type T on the object of `sibling`.
template <class T>
T& Need(const Component& sibling) {
    return Need<T>(sibling.Object());
}

}  // namespace fd::test
