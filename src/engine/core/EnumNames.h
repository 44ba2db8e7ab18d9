// Names of enum values, declared once next to the enum: scene files, traces and flags use them.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

namespace fd {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

/// Declares `std::span<const EnumName<E>> EnumNames(E)` for E, found by argument-dependent lookup:
///     FD_ENUM_NAMES(LogLevel, {LogLevel::Info, "info"}, {LogLevel::Warning, "warning"}, ...)
#define FD_ENUM_NAMES(E, ...)                                   \
    inline std::span<const ::fd::EnumName<E>> EnumNames(E) {    \
        static const ::fd::EnumName<E> names[] = {__VA_ARGS__}; \
        return names;                                           \
    }

/// The name of `value`, or `fallback` for a value the table does not list.
template <class E>
requires std::is_enum_v<E> && requires(E e) {
    EnumNames(e);
}
const char* NameOf(E value, const char* fallback = "?") {
    for (const auto& n : EnumNames(E{}))
        if (n.value == value) return n.name;
    return fallback;
}

}  // namespace fd
