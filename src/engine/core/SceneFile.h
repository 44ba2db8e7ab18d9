// Scenes as data: NAME.scene.json read into objects, built in slices, refused whole on any error.
//
// File form:
//   { "objects": [ { "id": "gm", "name": "GameController", "tag": "Untagged", "active": true,
//                    "transform": { "position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z] },
//                    "components": [ { "type": "GameManager", "enabled": true, "Levels": ["#lvl0"] } ],
//                    "children": [ ... ] } ] }
// References are "#id"; rotation is Euler degrees; transform values are local to the parent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Result.h"

namespace fd {

class Component;
class SceneObject;
class World;
struct LoadContext;

/// Succeeds when `name` can name a scene, else fails saying why. A scene is named, never given as a
/// path: a name with a '/' or '\\', a NUL, or "." or ".." alone would reach files outside the scene folder.
Result<void> CheckSceneName(std::string_view name);

/// Sets `comp`'s fields (and "enabled") from its entry in a scene file, as the loader does for every
/// component. A failure's error names the component and field ("component T: field 'k': ...").
Result<void> ReadComponentFields(Component& comp, const nlohmann::json& entry, LoadContext& ctx);

/// Builds a scene's objects outside the running world. Nothing is live (no Awake) until the world
/// commits the result; a builder destroyed before that frees what it built.
class SceneBuilder {
public:
    SceneBuilder(World& world, std::filesystem::path file);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    /// Objects nest at most this deep (a root is depth 1); deeper files are refused, since every walk
    /// over a hierarchy (activation, destruction, world transforms) goes down it one level at a time.
    static constexpr int cMaxDepth = 100;
    /// Arrays and objects nest at most this deep in the file (an object at depth 100 is some 200 levels
    /// down, its fields a few more); a deeper file is refused as it is parsed, naming the place.
    static constexpr int cMaxValueDepth = 256;
    /// A scene file larger than this is refused before it is read (the largest of ours is under 400 KB).
    static constexpr std::uint64_t cMaxFileBytes = 16u << 20;
    /// A scene holds at most this many objects (ours up to about 750); more are refused before any
    /// is built.
    static constexpr std::size_t cMaxObjects = 20000;
    /// Error texts are cut to this many bytes (see Abridged).
    static constexpr std::size_t cMaxMessageBytes = 2000;

    /// Reads and parses the file, checking its structure. Fails with a text that starts with the file's
    /// path; any fault of the JSON itself (syntax, a number too large for a double) is named by line and
    /// column.
    Result<void> Parse();
    /// Builds up to `budget` steps (one object created, or one object's fields filled, per step).
    /// Returns true when everything is built or an error stopped the build (see Error()).
    bool Step(int budget);
    float Progress() const;
    bool Done() const { return mNext >= 2 * mEntries.size() || !mError.empty(); }
    const std::string& Error() const { return mError; }

    /// Hands over the built objects: roots in file order, and every object in file order.
    std::vector<SceneObject*> Roots() const { return mRoots; }
    std::vector<SceneObject*> ObjectsInOrder() const;
    std::vector<std::unique_ptr<SceneObject>> TakeObjects();

private:
    // Paths are built only for messages (Where): keeping each object's whole path would make memory
    // grow with the square of the nesting depth.
    struct Entry {
        const nlohmann::json* json;
        int parent;
        int depth;  // 1 for a root
        SceneObject* object = nullptr;
    };
    std::string Flatten(const nlohmann::json& objects);
    std::string Where(int entry) const;
    std::string Create(int index);
    std::string Fill(int index);
    Failure Fail(const std::string& message);

    World& mWorld;
    std::filesystem::path mFile;
    std::shared_ptr<const nlohmann::json> mJson;  // shared with the world's parsed scenes
    std::vector<Entry> mEntries;
    std::vector<std::unique_ptr<SceneObject>> mObjects;
    std::vector<SceneObject*> mRoots;
    // Looked up by the string_view of a "#id" reference, without making a string of it.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    std::unordered_map<std::string, SceneObject*, IdHash, std::equal_to<>> mIds;
    size_t mNext = 0;
    std::string mError;
};

}  // namespace fd
