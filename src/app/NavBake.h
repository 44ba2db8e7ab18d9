// Baking a content scene's navmesh tiles ahead of time, into the tile file its loads read
// (NAME.navtiles beside NAME.scene.json). tools/navbake writes the files; a test keeps them fresh.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace fd {

/// A scene whose navmesh is baked ahead. What a scene's objects switch on when they wake can depend
/// on a stored setting (the gameplay scene shows the level stored under "Level"), and each choice
/// makes other geometry; the scene is launched once for every value of `key` from `first` to `last`
/// and the tiles of all of them go in its file. With no key it is launched once.
struct NavBakeRecipe {
    std::string scene;
    std::string key;
    int first = 0;
    int last = 0;
};

class NavBake {
public:
    /// The content scenes that have their tiles baked ahead.
    static const std::vector<NavBakeRecipe>& ContentRecipes();

    /// Launches the recipe's scene from `sceneDir` once per value and bakes, from scratch, every tile
    /// its navmesh is made of into `out`, or fails naming the launch or the bake that failed.
    static Result<void> Bake(const NavBakeRecipe& recipe, const std::filesystem::path& sceneDir,
                             NavTileSet& out);
};

}  // namespace fd
