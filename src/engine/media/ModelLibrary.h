// The models of a world, each read from its file once and shared by every object that shows it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/media/ModelLoader.h"

namespace fd {

class ModelLibrary : public WorldSystem {
public:
    /// The file extension of a model: NAME.glb.
    static constexpr const char* cExtension = ".glb";

    /// Models are read from `folder`; when it is empty, from the folder "models" beside the world's
    /// scene folder (content/scenes -> content/models).
    void SetFolder(std::filesystem::path folder) { mFolder = std::move(folder); }
    std::filesystem::path Folder(const World& world) const;

    /// The model `name` (the file's name without ".glb"), read on first use; later calls share it. A
    /// file that does not load gives its error (naming the file) every time, and is read once. A name
    /// that is empty or reaches outside the folder ('/', '\\', a leading '.') is refused unread.
    const ModelLoad& Get(const World& world, const std::string& name);
    /// Names read so far (loaded or refused).
    std::size_t Count() const { return mModels.size(); }

private:
    std::filesystem::path mFolder;
    std::map<std::string, ModelLoad, std::less<>> mModels;
};

}  // namespace fd
