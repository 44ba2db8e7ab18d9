// Each launch wakes the scene as a player's start would (the stored value set first), then its
// static geometry is baked tile by tile; tiles that several launches share are baked once.
#include "app/NavBake.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "app/App.h"
#include "engine/nav/NavSystem.h"

namespace fd {

const std::vector<NavBakeRecipe>& NavBake::ContentRecipes() {
    // Scenes with a level controller show the level stored under "Level": 0 to 19, and 20 when the
    // day is over and no level is shown.
    static const std::vector<NavBakeRecipe> cRecipes = {
        {"MainScene", "Level", 0, 20},   {"OutdoorCourse", "Level", 0, 20},
        {"ChoreCourse", "Level", 0, 20}, {"WorldTest", "", 0, 0},
        {"WalkTest", "", 0, 0},
    };
    return cRecipes;
}

Result<void> NavBake::Bake(const NavBakeRecipe& recipe, const std::filesystem::path& sceneDir,
                           NavTileSet& out) {
    // A store of its own, so no saved progress is read or touched: a folder made new by this call
    // (mkdtemp), never one of a name that someone could have planted beforehand.
    std::string folder =
        (std::filesystem::temp_directory_path() / ("fd-navbake-" + recipe.scene + "-XXXXXX")).string();
    if (!::mkdtemp(folder.data()))
        return Fail(recipe.scene + ": cannot make a temporary data folder (" + std::strerror(errno) + ")");
    const std::filesystem::path data = folder;
    std::error_code ignored;
    std::string error;
    for (int value = recipe.first; value <= recipe.last && error.empty(); ++value) {
        AppOptions options;
        options.firstScene = recipe.scene;
        options.sceneDir = sceneDir;
        options.dataDir = data;
        if (!recipe.key.empty()) options.settings.emplace_back(recipe.key, value);
        const std::string launchName =
            recipe.scene + (recipe.key.empty() ? "" : " with " + recipe.key + "=" + std::to_string(value));
        Result<std::unique_ptr<App>> launch = App::Launch(options);
        if (!launch) {
            error = launchName + ": " + launch.Error();
            break;
        }
        World& world = launch.Value()->GetWorld();
        const NavSystem* nav = NavSystem::Of(world);
        if (!nav) {
            error = launchName + ": the world has no navigation";
            break;
        }
        const NavGeometry geometry = NavSystem::CollectGeometry(world);
        if (geometry.indices.empty()) continue;
        // `out` is both what is reused and what is recorded: it only ever holds fresh bakes.
        Result<NavBuild> built = NavMesh::Build(geometry, nav->Settings(), &out, &out);
        if (!built.Ok()) error = launchName + ": " + built.Error();
    }
    std::filesystem::remove_all(data, ignored);
    if (!error.empty()) return Fail(std::move(error));
    return {};
}

}  // namespace fd
