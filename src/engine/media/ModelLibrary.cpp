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
    const auto read = [&]() -> ModelLoad {
        if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string::npos)
            return Fail("'" + name + "' is not a model name (a file name in " + Folder(world).string() +
                        " without its " + cExtension + ")");
        const auto file = Folder(world) / (name + cExtension);
        if (!std::filesystem::exists(file)) return Fail(file.string() + ": there is no such model");
        return LoadModelFile(file);
    };
    return mModels.emplace(name, read()).first->second;
}

}  // namespace fd
