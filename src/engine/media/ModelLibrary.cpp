// One read per name per world: a scene with forty walkers of one model holds one copy of it.
#include "engine/media/ModelLibrary.h"

#include "engine/core/World.h"

namespace fd {

std::filesystem::path ModelLibrary::Folder(const World& world) const {
    if (!mFolder.empty()) return mFolder;
    return world.SceneDir().parent_path() / "models";
}

const ModelLoad& ModelLibrary::Get(const World& world, const std::string& name) {
    if (auto it = mModels.find(name); it != mModels.end()) return it->second;
    ModelLoad load;
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string::npos)
        load.error = "'" + name + "' is not a model name (a file name in " + Folder(world).string() +
                     " without its " + cExtension + ")";
    else if (const auto file = Folder(world) / (name + cExtension); !std::filesystem::exists(file))
        load.error = file.string() + ": there is no such model";
    else
        load = LoadModelFile(file);
    return mModels.emplace(name, std::move(load)).first->second;
}

}  // namespace fd
