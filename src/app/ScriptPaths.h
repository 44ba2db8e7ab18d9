// The objects a script names, checked before the run saves anything.
#pragma once

#include <filesystem>
#include <string>

#include "app/Script.h"

namespace fd {

class World;

/// Checks every click, place, call and dump line's PATH, right after the first scene has loaded and
/// before the first frame (so before any save). A path is accepted when it is found in the loaded scene
/// (a path from a root, or the name of an object), or in any scene file of `sceneDir` (a scene the run
/// may go on to load). One found nowhere can never be found (the game makes no objects of its own as
/// it runs) and is refused: the call fails with "file:line: dump PATH: no object has this path in ...".
/// Whether a path found only in another scene's file is there, and whether a name is still unique, when its
/// line runs is checked only then (a failed line makes the run end with exit code 2 after it has played out).
Result<void> CheckScriptPaths(const Script& script, const World& world,
                              const std::filesystem::path& sceneDir);

}  // namespace fd
