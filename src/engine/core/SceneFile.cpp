// Two passes over the flattened object list: create objects and components (so every "#id" and
// component exists), then fill the fields. Any error names the file, the object and the field.
#include "engine/core/SceneFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace fd {

namespace {
std::string CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const char* what) {
    for (auto& [key, _] : j.items()) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || key == a;
        if (!ok) return std::string("unknown ") + what + " key '" + key + "'";
    }
    return {};
}

std::string ReadVec3(const nlohmann::json& j, const char* key, glm::vec3& out) {
    if (!j.contains(key)) return {};
    LoadContext none;
    if (auto err = Codec<glm::vec3>::Read(j[key], out, none); !err.empty())
        return std::string("transform ") + key + ": " + err;
    return {};
}
}  // namespace

SceneBuilder::SceneBuilder(World& world, std::filesystem::path file)
    : mWorld(world), mFile(std::move(file)) {}

SceneBuilder::~SceneBuilder() = default;

std::string SceneBuilder::Fail(const std::string& message) {
    mError = mFile.string() + ": " + message;
    return mError;
}

std::string SceneBuilder::Parse() {
    std::ifstream in(mFile, std::ios::binary);
    if (!in) return Fail("cannot open the scene file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        mJson = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return Fail(std::string("not valid JSON: ") + e.what());
    }
    if (!mJson.is_object()) return Fail("the file must hold a JSON object");
    if (auto err = CheckKeys(mJson, {"scene", "objects", "comment"}, "scene"); !err.empty()) return Fail(err);
    if (!mJson.contains("objects") || !mJson["objects"].is_array())
        return Fail("\"objects\" must be an array");
    if (auto err = Flatten(mJson["objects"], -1, ""); !err.empty()) return Fail(err);
    return {};
}

std::string SceneBuilder::Flatten(const nlohmann::json& objects, int parent, const std::string& parentPath) {
    for (const auto& o : objects) {
        if (!o.is_object()) return "under '" + parentPath + "': every object must be a JSON object";
        const std::string name =
            o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string where = "object '" + path + "'";
        if (name.empty()) return where + ": needs a \"name\" text";
        if (auto err = CheckKeys(
                o, {"id", "name", "tag", "active", "transform", "components", "children", "comment"},
                "object");
            !err.empty())
            return where + ": " + err;
        mEntries.push_back({&o, parent, where});
        const int self = static_cast<int>(mEntries.size()) - 1;
        if (o.contains("children")) {
            if (!o["children"].is_array()) return where + ": \"children\" must be an array";
            if (auto err = Flatten(o["children"], self, path); !err.empty()) return err;
        }
    }
    return {};
}

std::string SceneBuilder::Create(Entry& e) {
    const auto& j = *e.json;
    auto object = std::make_unique<SceneObject>(mWorld, j["name"].get<std::string>());
    SceneObject& o = *object;
    if (j.contains("id")) {
        if (!j["id"].is_string() || j["id"].get<std::string>().empty())
            return e.where + ": \"id\" must be a text";
        o.mSceneId = j["id"].get<std::string>();
        if (!mIds.emplace(o.mSceneId, &o).second) return e.where + ": duplicate id '#" + o.mSceneId + "'";
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return e.where + ": \"tag\" must be a text";
        o.mTag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return e.where + ": \"active\" must be true or false";
        o.mActiveSelf = j["active"].get<bool>();
    }
    if (j.contains("transform")) {
        const auto& t = j["transform"];
        if (!t.is_object()) return e.where + ": \"transform\" must be an object";
        if (auto err = CheckKeys(t, {"position", "rotation", "scale"}, "transform"); !err.empty())
            return e.where + ": " + err;
        glm::vec3 p(0.0f), r(0.0f), s(1.0f);
        for (auto [key, out] : {std::pair{"position", &p}, std::pair{"rotation", &r}, std::pair{"scale", &s}})
            if (auto err = ReadVec3(t, key, *out); !err.empty()) return e.where + ": " + err;
        o.mTransform.SetLocalPosition(p);
        o.mTransform.SetLocalEulerAngles(r);
        o.mTransform.SetLocalScale(s);
    }
    if (e.parent >= 0) {
        Transform& parent = mEntries[static_cast<size_t>(e.parent)].object->GetTransform();
        o.mTransform.mParent = &parent;
        parent.mChildren.push_back(&o.mTransform);
    } else {
        mRoots.push_back(&o);
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) return e.where + ": \"components\" must be an array";
        for (const auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return e.where + ": every component needs a \"type\" text";
            const auto typeName = c["type"].get<std::string>();
            const TypeInfoBase* type = TypeRegistry::Get().Find(typeName);
            if (!type) return e.where + ": unknown component type '" + typeName + "'";
            auto comp = type->Create();
            if (!comp) return e.where + ": component type '" + typeName + "' cannot be created from a scene";
            o.Attach(std::move(comp));
        }
    }
    e.object = &o;
    mObjects.push_back(std::move(object));
    return {};
}

std::string SceneBuilder::Fill(Entry& e) {
    const auto& j = *e.json;
    if (!j.contains("components")) return {};
    LoadContext ctx;
    ctx.resolve = [this](std::string_view id) -> SceneObject* {
        auto it = mIds.find(std::string(id));
        return it == mIds.end() ? nullptr : it->second;
    };
    size_t index = 0;
    for (const auto& c : j["components"]) {
        Component& comp = *e.object->Components()[index++];
        const TypeInfoBase& type = comp.Type();
        for (auto& [key, value] : c.items()) {
            if (key == "type" || key == "comment") continue;
            const std::string where = e.where + ": component " + type.Name() + ": field '" + key + "'";
            if (key == "enabled") {
                if (!value.is_boolean()) return where + ": expected true or false";
                comp.mEnabled = value.get<bool>();
                continue;
            }
            const FieldInfo* field = type.FindField(key);
            if (!field) return e.where + ": component " + type.Name() + ": unknown field '" + key + "'";
            if (!field->loadable) return where + ": is set by the component itself, not by scene files";
            if (auto err = field->read(&comp, value, ctx); !err.empty()) return where + ": " + err;
        }
        type.LabelRefs(&comp);
    }
    return {};
}

bool SceneBuilder::Step(int budget) {
    const size_t total = mEntries.size();
    while (!Done() && budget-- > 0) {
        std::string err;
        if (mNext < total)
            err = Create(mEntries[mNext]);
        else
            err = Fill(mEntries[mNext - total]);
        ++mNext;
        if (!err.empty()) Fail(err);
    }
    return Done();
}

float SceneBuilder::Progress() const {
    if (mEntries.empty()) return 1.0f;
    return static_cast<float>(mNext) / static_cast<float>(2 * mEntries.size());
}

std::vector<SceneObject*> SceneBuilder::ObjectsInOrder() const {
    std::vector<SceneObject*> out;
    for (const auto& e : mEntries) out.push_back(e.object);
    return out;
}

std::vector<std::unique_ptr<SceneObject>> SceneBuilder::TakeObjects() {
    mRoots.clear();
    return std::move(mObjects);
}

}  // namespace fd
