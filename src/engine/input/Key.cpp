// Key names as scripts write them.
#include "engine/input/Key.h"

#include <array>

namespace fd {

namespace {
// Translates between keys and the names scripts use for them, through one table that both lookups
// scan from the top. A name or key without a row is answered with a fallback value, not an error.
struct KeyEntry {
    Key key;
    std::string_view name;
};
// A new Key needs a row here, or KeyFromName cannot give it and KeyName answers "?". Digits go by
// the bare digit: "7" finds Key::Alpha7, while "Alpha7" finds nothing.
constexpr std::array cKeys = {
    KeyEntry{Key::Escape, "Escape"},
    KeyEntry{Key::Space, "Space"},
    KeyEntry{Key::Return, "Return"},
    KeyEntry{Key::Backspace, "Backspace"},
    KeyEntry{Key::Tab, "Tab"},
    KeyEntry{Key::LeftShift, "LeftShift"},
    KeyEntry{Key::RightShift, "RightShift"},
    KeyEntry{Key::LeftControl, "LeftControl"},
    KeyEntry{Key::UpArrow, "UpArrow"},
    KeyEntry{Key::DownArrow, "DownArrow"},
    KeyEntry{Key::LeftArrow, "LeftArrow"},
    KeyEntry{Key::RightArrow, "RightArrow"},
    KeyEntry{Key::A, "A"},
    KeyEntry{Key::B, "B"},
    KeyEntry{Key::C, "C"},
    KeyEntry{Key::D, "D"},
    KeyEntry{Key::E, "E"},
    KeyEntry{Key::F, "F"},
    KeyEntry{Key::G, "G"},
    KeyEntry{Key::H, "H"},
    KeyEntry{Key::I, "I"},
    KeyEntry{Key::J, "J"},
    KeyEntry{Key::K, "K"},
    KeyEntry{Key::L, "L"},
    KeyEntry{Key::M, "M"},
    KeyEntry{Key::N, "N"},
    KeyEntry{Key::O, "O"},
    KeyEntry{Key::P, "P"},
    KeyEntry{Key::Q, "Q"},
    KeyEntry{Key::R, "R"},
    KeyEntry{Key::S, "S"},
    KeyEntry{Key::T, "T"},
    KeyEntry{Key::U, "U"},
    KeyEntry{Key::V, "V"},
    KeyEntry{Key::W, "W"},
    KeyEntry{Key::X, "X"},
    KeyEntry{Key::Y, "Y"},
    KeyEntry{Key::Z, "Z"},
    KeyEntry{Key::Alpha0, "0"},
    KeyEntry{Key::Alpha1, "1"},
    KeyEntry{Key::Alpha2, "2"},
    KeyEntry{Key::Alpha3, "3"},
    KeyEntry{Key::Alpha4, "4"},
    KeyEntry{Key::Alpha5, "5"},
    KeyEntry{Key::Alpha6, "6"},
    KeyEntry{Key::Alpha7, "7"},
    KeyEntry{Key::Alpha8, "8"},
    KeyEntry{Key::Alpha9, "9"},
};
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // The match is exact and case-sensitive, so "space" does not find Key::Space.
    for (const auto& e : cKeys)
        if (e.name == name) return e.key;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (const auto& e : cKeys)
        if (e.key == key) return e.name;
    // No row is named "?", so this result does not turn back into a key through KeyFromName.
    return "?";
}

}  // namespace fd
