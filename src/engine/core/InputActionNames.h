// Scene files name input actions as the action table does, so a field of type InputAxis or
// InputButton reads "Horizontal", "CarBrake", ... and refuses a name that is no such action.
#pragma once

#include <array>
#include <span>

#include "engine/core/EnumNames.h"
#include "engine/input/InputAction.h"

namespace fd {

namespace detail {
template <std::size_t N, class D, class E>
std::array<EnumName<E>, N> ActionNames(std::span<const D> decls, E D::*id) {
    std::array<EnumName<E>, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = {decls[i].*id, decls[i].name};
    return names;
}
}  // namespace detail

inline std::span<const EnumName<InputAxis>> EnumNames(InputAxis) {
    static const auto names = detail::ActionNames<cAxisCount>(AxisDecls(), &AxisDecl::axis);
    return names;
}

inline std::span<const EnumName<InputButton>> EnumNames(InputButton) {
    static const auto names = detail::ActionNames<cButtonCount>(ButtonDecls(), &ButtonDecl::button);
    return names;
}

}  // namespace fd
