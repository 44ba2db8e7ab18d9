// Script paths against the loaded scene, then against every scene file, read only when one is missing.
#include "app/ScriptPaths.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

namespace fd {

namespace {

// ClickAt is not among them: it holds a screen point and its path is empty.
bool NamesAnObject(ScriptAction action) {
    return action == ScriptAction::Click || action == ScriptAction::Place || action == ScriptAction::Call ||
           action == ScriptAction::Dump;
}

/// Every object's path from its root, and every object's name, over the scene files of a folder.
struct SceneFileObjects {
    std::set<std::string, std::less<>> paths;
    std::set<std::string, std::less<>> names;
};

// Collects from the files that can be read; a missing folder gives empty sets, not an error, so
// then only the loaded scene can satisfy a path.
SceneFileObjects ReadSceneFiles(const std::filesystem::path& sceneDir) {
    SceneFileObjects found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(sceneDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The suffix has 11 characters, so a name of just .scene.json is skipped and a.scene.json,
        // with 12, is read.
        if (file.size() <= 11 || file.compare(file.size() - 11, 11, ".scene.json") != 0) continue;
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError) || it->file_size(sizeError) > SceneBuilder::cMaxFileBytes ||
            sizeError)
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file the loader would refuse is left out: a scene that cannot load holds no objects.
        const nlohmann::json scene = nlohmann::json::parse(
            text.str(),
            [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                return depth <= SceneBuilder::cMaxValueDepth;
            },
            false);
        // Text that does not parse ends here as well: parse() was told not to throw and gives a
        // discarded value, which is no object.
        if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) continue;
        // Depth first without recursion: (list of objects, the path of their parent).
        std::vector<std::pair<const nlohmann::json*, std::string>> open{{&scene["objects"], ""}};
        // A root Canvas with a child Play first gives Canvas; then its list is opened with parent
        // Canvas and gives Canvas/Play. The pointers lead into scene, which must stay unchanged
        // until the loop ends.
        while (!open.empty()) {
            // Moved out first, since pop_back() destroys the entry and the loop adds new ones.
            auto [list, parent] = std::move(open.back());
            open.pop_back();
            for (const nlohmann::json& o : *list) {
                if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) continue;
                const std::string& name = o["name"].get_ref<const std::string&>();
                std::string path = parent.empty() ? name : parent + "/" + name;
                found.names.insert(name);
                if (o.contains("children") && o["children"].is_array())
                    open.emplace_back(&o["children"], path);
                // Last, because the move empties path, which the children's entry above still has
                // to copy.
                found.paths.insert(std::move(path));
            }
        }
    }
    return found;
}

}  // namespace

Result<void> CheckScriptPaths(const Script& script, const World& world,
                              const std::filesystem::path& sceneDir) {
    // Filled at the first path the loaded scene lacks and then reused, so the files are read at
    // most once.
    std::optional<SceneFileObjects> files;
    for (const ScriptCommand& c : script.commands) {
        if (!NamesAnObject(c.action)) continue;
        const bool isPath = c.path.find('/') != std::string::npos;
        // A word with a slash is looked up as a path, else as a name; one holder of the name is
        // enough here, even if several share it.
        if (isPath ? world.Find(c.path) != nullptr : !world.FindAllNamed(c.path).empty()) continue;
        if (!files) files = ReadSceneFiles(sceneDir);
        if (isPath ? files->paths.count(c.path) : files->names.count(c.path)) continue;
        return Fail(script.Where(c) + ": " + CommandName(c.action) + " " + c.path + ": no object has this " +
                    (isPath ? "path" : "name") + " in scene '" + world.SceneName() +
                    "' or in any scene file of " + sceneDir.string());
    }
    return {};
}

}  // namespace fd
