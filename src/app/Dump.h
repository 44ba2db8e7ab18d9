// The "dump" trace event: an object's state as a script's `dump PATH` reports it.
#pragma once

#include <nlohmann/json.hpp>

namespace fd {

class SceneObject;

/// {obj, active, activeSelf, pos, rot, scale, components:[{type, enabled, fillAmount for images, fields}]}:
/// pos and rot are world position (metres) and world Euler angles (degrees, 0..360), scale the lossy world
/// scale; `fields` holds each scene-settable field as a scene file writes it (left out for a component
/// that has none; a field added after dumps were first compared, FD_FIELD_QUIET, only when it differs from
/// its default). Values are rounded to 1e-4 so dumps compare equal across builds; `active` is active in
/// the hierarchy.
nlohmann::json BuildDump(const SceneObject& object);

}  // namespace fd
