// navbake: bakes the navmesh tiles of the content scenes ahead of time, into content/scenes/NAME.navtiles.
//
//   navbake [--check] [--scenes DIR]
//
// Run it after changing a scene's generator (and the scene) or the navmesh settings, and commit the
// files it writes. --check writes nothing and exits 1 when a committed file differs from a fresh bake.
#include "app/NavBake.h"

#include <cstdio>
#include <string>

#include "engine/nav/NavTileFile.h"

int main(int argc, char** argv) {
    bool check = false;
    std::filesystem::path sceneDir = FD_CONTENT_DIR "/scenes";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--scenes" && i + 1 < argc) {
            sceneDir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: navbake [--check] [--scenes DIR]\n");
            return 2;
        }
    }
    int failures = 0;
    for (const fd::NavBakeRecipe& recipe : fd::NavBake::ContentRecipes()) {
        fd::NavTileSet tiles;
        if (const fd::Result<void> baked = fd::NavBake::Bake(recipe, sceneDir, tiles); !baked) {
            std::fprintf(stderr, "navbake: %s\n", baked.Error().c_str());
            return 1;
        }
        const std::filesystem::path file = fd::NavTileFile::PathFor(sceneDir, recipe.scene);
        if (check) {
            const fd::Result<std::optional<fd::NavTileSet>> committed = fd::NavTileFile::Read(file);
            const bool same = committed.Ok() && committed.Value() && committed.Value()->tiles == tiles.tiles;
            const std::string damaged = "damaged: " + committed.Error();
            std::printf("%s: %s\n", file.string().c_str(),
                        same                 ? "matches a fresh bake"
                        : !committed.Ok()    ? damaged.c_str()
                        : !committed.Value() ? "missing"
                                             : "stale (differs from a fresh bake)");
            failures += same ? 0 : 1;
            continue;
        }
        if (const fd::Result<void> written = fd::NavTileFile::Write(file, tiles); !written.Ok()) {
            std::fprintf(stderr, "navbake: %s\n", written.Error().c_str());
            return 1;
        }
        std::printf("%s: %zu tiles\n", file.string().c_str(), tiles.tiles.size());
    }
    return failures == 0 ? 0 : 1;
}
