// Two passes over the flattened object list: create objects and components (so every "#id" and
// component exists), then fill the fields. Any error names the file, the object and the field.
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace fd {

namespace {
/// The last text each scene file was parsed from, and what it parsed to: a level scene loaded again
/// (the day goes back to it after every level) with the same text skips its parse.
struct ParsedScenes {
    // The whole text is kept, not a hash or a time stamp, so a hit means the bytes are equal. The
    // tree is shared: a builder still holding it keeps it alive when a newer text replaces the
    // entry.
    struct Parsed {
        std::string text;
        std::shared_ptr<const nlohmann::json> json;
    };
    std::map<std::filesystem::path, Parsed> byFile;
};
const WorldLocal<ParsedScenes> cParsedScenes;

// Returns an empty string when every key is allowed, otherwise a message about the first one that
// is not. `j` must already be known to be an object.
std::string CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const char* what) {
    for (auto& [key, _] : j.items()) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || key == a;
        if (!ok) return std::string("unknown ") + what + " key '" + key + "'";
    }
    return {};
}

// A missing key is no error and leaves `out` alone, so the caller's defaults stand. On failure
// `out` may be half written: [1, 2, "x"] sets the first two numbers before the third is refused.
// Create applies nothing in that case.
Result<void> ReadVec3(const nlohmann::json& j, const char* key, glm::vec3& out) {
    if (!j.contains(key)) return {};
    LoadContext none;
    if (auto read = Codec<glm::vec3>::Read(j[key], out, none); !read)
        return Fail(std::string("transform ") + key + ": " + read.Error());
    return {};
}
}  // namespace

Result<void> CheckSceneName(std::string_view name) {
    if (name.empty()) return Fail("a scene needs a name");
    // The length 3 is given because the set holds a NUL: as a plain C string it would end after
    // the backslash, and a name with a NUL inside would pass.
    if (name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return Fail("a scene is named, not a path");
    return {};
}

SceneBuilder::SceneBuilder(World& world, std::filesystem::path file)
    : mWorld(world), mFile(std::move(file)) {}

SceneBuilder::~SceneBuilder() = default;

// Hides the free Fail inside the members of this class, so their errors get the file name and stay
// in mError as well as being returned. Step relies on the stored copy and drops the result.
Failure SceneBuilder::Fail(const std::string& message) {
    // Names and keys come from the file and may be of any length; the message stays readable.
    mError = Abridged(mFile.string() + ": " + message, cMaxMessageBytes);
    return {mError};
}

namespace {

// The JSON library's own tree builder, with its errors caught as text and a byte offset instead of
// thrown: a number too large for a double arrives here as well as a syntax error.
//
// Arrays and objects nest at most SceneBuilder::cMaxValueDepth deep: the reader stops at the first value
// past it, before building anything deeper, so no later walk over the tree (a message, a destructor)
// meets more depth than that.
struct SceneJsonReader : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
    explicit SceneJsonReader(nlohmann::json& target) : json_sax_dom_parser(target, false) {}
    // These hide the base functions without being virtual; that is enough because sax_parse is a
    // template on the reader's own type. Deeper comes first, so the base adds nothing for a
    // refused level, and false stops the parse.
    bool start_object(std::size_t elements) { return Deeper() && Base::start_object(elements); }
    bool start_array(std::size_t elements) { return Deeper() && Base::start_array(elements); }
    bool end_object() {
        // Leaving a level gives it back, so siblings do not add up: [[1],[2]] reaches depth 2
        // twice, never 3.
        --depth;
        return Base::end_object();
    }
    bool end_array() {
        --depth;
        return Base::end_array();
    }
    bool Deeper() {
        if (++depth <= SceneBuilder::cMaxValueDepth) return true;
        // The parser reports no error of its own when a start function returns false. This flag is
        // how Parse tells too much nesting from a text that broke off.
        tooDeep = true;
        return false;
    }
    int depth = 0;
    bool tooDeep = false;
    // A template because the parser passes different exception types, one for bad syntax and
    // another for a number out of range.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
        errorAt = position;
        // what() reads "[json.exception.parse_error.101] parse error at line 1, column 9: syntax ...";
        // the place is given below in one form for every kind of error.
        error = ex.what();
        if (size_t close = error.find("] "); close != std::string::npos) error.erase(0, close + 2);
        if (error.rfind("parse error", 0) == 0)
            if (size_t colon = error.find(": "); colon != std::string::npos) error.erase(0, colon + 2);
        return false;
    }
    std::size_t errorAt = 0;
    std::string error;
};

std::string LineAndColumn(const std::string& text, std::size_t offset) {
    // An offset past the end is pulled back, so the loop cannot read outside the text.
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    // The reader's offset counts the character it stopped at.
    const size_t column = offset > lineStart ? offset - lineStart : 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the text first opens an array or object past `limit` levels (outside strings), for the
// message of a file that nests too deep.
std::size_t FirstTooDeep(const std::string& text, int limit) {
    // The text is scanned again because the reader's start functions are given an element count
    // but no position.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it are
            // still taken as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // One past the index, to match the offsets LineAndColumn takes: with limit 2, "[[["
            // gives 3, which is shown as column 3.
            if (++depth > limit) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

}  // namespace

// Must succeed before Step has anything to do: it fills mEntries, whose pointers lead into the
// tree mJson holds. That tree has to stay in place as long as the entries are used.
Result<void> SceneBuilder::Parse() {
    std::ifstream in(mFile, std::ios::binary | std::ios::ate);
    if (!in) return Fail("cannot open the scene file");
    // A stream that opened is not proof of a file, since on Linux a directory can be opened for
    // reading too. With the error_code form a failed query gives false instead of an exception.
    std::error_code notRegular;
    if (!std::filesystem::is_regular_file(mFile, notRegular))
        return Fail("cannot read the scene file (not a file)");
    // Read whole into a string of the file's size, with no stream buffer copied in between; a file
    // past the limit is refused on its size alone, before any of it is read.
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure. It is caught before the cast below, which would turn it into a
    // huge size and the wrong message.
    if (size < 0) return Fail("cannot read the scene file");
    if (static_cast<std::uint64_t>(size) > cMaxFileBytes)
        return Fail("the scene file has " + std::to_string(size) + " bytes; a scene file may have at most " +
                    std::to_string(cMaxFileBytes));
    std::string text;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
        // Also catches a file that became shorter after its size was taken: a short read sets the
        // fail bit.
        if (!in) return Fail("cannot read the scene file");
    }
    ParsedScenes::Parsed& known = cParsedScenes.In(mWorld).byFile[mFile];
    // The null check matters for an empty file: a new entry has an empty text too and would match
    // it without any tree to use.
    if (known.json && known.text == text) {
        mJson = known.json;
    } else {
        // Cleared before parsing, so a text that fails leaves no old tree behind under this path.
        known = {};
        auto json = std::make_shared<nlohmann::json>();
        SceneJsonReader reader(*json);
        bool parsed = false;
        try {
            parsed = nlohmann::json::sax_parse(text, &reader);
        } catch (const nlohmann::json::exception& e) {
            reader.error = e.what();
        }
        if (!parsed) {
            mJson = nullptr;
            // Asked before the error text, which is empty in this case and would otherwise be
            // reported as a text that ends too early.
            if (reader.tooDeep)
                return Fail("values nest deeper than " + std::to_string(cMaxValueDepth) + " at " +
                            LineAndColumn(text, FirstTooDeep(text, cMaxValueDepth)) +
                            "; a scene file nests arrays and objects at most " +
                            std::to_string(cMaxValueDepth) + " deep");
            if (reader.error.empty()) reader.error = "the text ends too early";
            return Fail("not valid JSON at " + LineAndColumn(text, reader.errorAt) + ": " + reader.error);
        }
        mJson = json;
        // `text` is moved away here, after its last use in a message. The entry is stored before
        // the checks below, so a tree that fails them is kept, and a later Parse of the same text
        // runs those checks again.
        known = {std::move(text), mJson};
    }
    const nlohmann::json& doc = *mJson;
    if (!doc.is_object()) return Fail("the file must hold a JSON object");
    if (auto err = CheckKeys(doc, {"scene", "objects", "comment"}, "scene"); !err.empty()) return Fail(err);
    // `contains` has to come first: on a const object, operator[] with a missing key is undefined.
    if (!doc.contains("objects") || !doc["objects"].is_array()) return Fail("\"objects\" must be an array");
    if (auto err = Flatten(doc["objects"]); !err.empty()) return Fail(err);
    return {};
}

std::string SceneBuilder::Where(int entry) const {
    // Deep paths are shortened in the middle so a message stays readable.
    std::vector<const std::string*> names;
    // Collects names from the entry up to its root, so names[0] is the entry itself. get_ref needs
    // each name to be a string, which Flatten checks before it adds an entry.
    for (int i = entry; i >= 0; i = mEntries[static_cast<size_t>(i)].parent)
        names.push_back(&(*mEntries[static_cast<size_t>(i)].json)["name"].get_ref<const std::string&>());
    constexpr size_t cHead = 3, cTail = 3;
    std::string path;
    for (size_t k = names.size(); k-- > 0;) {
        // `k` counts from the entry and fromRoot from the top. Nine levels a to i become
        // "a/b/c/.../g/h/i". Seven are shown in full, so the dots stand for at least two names.
        const size_t fromRoot = names.size() - 1 - k;
        if (names.size() > cHead + cTail + 1 && fromRoot >= cHead && k >= cTail) {
            if (fromRoot == cHead) path += "/...";
            continue;
        }
        if (!path.empty()) path += '/';
        path += *names[k];
    }
    return "object '" + path + "'";
}

std::string SceneBuilder::Flatten(const nlohmann::json& objects) {
    // Depth first in file order, without recursion: a parent's entry comes before its children's.
    struct Level {
        const nlohmann::json* list;
        size_t next;
        int parent;
        int depth;
    };
    // The top list has no parent entry (-1), and its objects are at depth 1.
    std::vector<Level> stack{{&objects, 0, -1, 1}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.list->size()) {
            stack.pop_back();
            continue;
        }
        // `next` moves on before any children are pushed, so the walk resumes at the following
        // sibling once their level is popped.
        const nlohmann::json& o = (*level.list)[level.next++];
        const int parent = level.parent;
        const int depth = level.depth;
        const auto under = [&] {
            return parent < 0 ? std::string("the scene's \"objects\"") : Where(parent);
        };
        if (!o.is_object()) return "under " + under() + ": every object must be a JSON object";
        // Checked before the entry is added, because Where reads the name of every entry on the
        // path. An object without a name is therefore reported by its parent.
        if (!o.contains("name") || !o["name"].is_string() || o["name"].get_ref<const std::string&>().empty())
            return "under " + under() + ": an object needs a \"name\" text";
        if (depth > cMaxDepth)
            return "under " + under() + ": object '" + o["name"].get<std::string>() + "' is nested " +
                   std::to_string(depth) + " deep; a scene nests objects at most " +
                   std::to_string(cMaxDepth) + " deep";
        if (mEntries.size() >= cMaxObjects)
            return "under " + under() + ": object '" + o["name"].get<std::string>() +
                   "' is one more than a scene may have (" + std::to_string(cMaxObjects) + " objects)";
        // Entries point into the parsed tree instead of copying it. For A with children B and C,
        // followed by D, the order is A, B, C, D with parents -1, 0, 0, -1.
        mEntries.push_back({&o, parent, depth});
        const int self = static_cast<int>(mEntries.size()) - 1;
        if (auto err = CheckKeys(
                o, {"id", "name", "tag", "active", "transform", "components", "children", "comment"},
                "object");
            !err.empty())
            return Where(self) + ": " + err;
        if (o.contains("children")) {
            if (!o["children"].is_array()) return Where(self) + ": \"children\" must be an array";
            stack.push_back({&o["children"], 0, self, depth + 1});  // `level` is not used after this
        }
    }
    return {};
}

// Builds one object with its components but reads no component fields. Indices must be taken in
// ascending order, as Step does, because a child needs its parent's object. An empty string means
// success.
std::string SceneBuilder::Create(int index) {
    Entry& e = mEntries[static_cast<size_t>(index)];
    const auto& j = *e.json;
    const auto where = [&] { return Where(index); };
    auto object = std::make_unique<SceneObject>(mWorld, j["name"].get<std::string>());
    SceneObject& o = *object;
    if (j.contains("id")) {
        if (!j["id"].is_string() || j["id"].get<std::string>().empty())
            return where() + ": \"id\" must be a text";
        o.mSceneId = j["id"].get<std::string>();
        // emplace keeps the first owner of an id and reports the second, so a reference can never
        // mean two objects.
        if (!mIds.emplace(o.mSceneId, &o).second) return where() + ": duplicate id '#" + o.mSceneId + "'";
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return where() + ": \"tag\" must be a text";
        o.mTag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return where() + ": \"active\" must be true or false";
        o.mActiveSelf = j["active"].get<bool>();
    }
    if (j.contains("transform")) {
        const auto& t = j["transform"];
        if (!t.is_object()) return where() + ": \"transform\" must be an object";
        if (auto err = CheckKeys(t, {"position", "rotation", "scale"}, "transform"); !err.empty())
            return where() + ": " + err;
        // Values for keys the file leaves out: a transform with only a position keeps no rotation
        // and a scale of 1.
        glm::vec3 p(0.0f), r(0.0f), s(1.0f);
        for (auto [key, out] : {std::pair{"position", &p}, std::pair{"rotation", &r}, std::pair{"scale", &s}})
            if (auto read = ReadVec3(t, key, *out); !read) return where() + ": " + read.Error();
        o.mTransform.SetLocalPosition(p);
        o.mTransform.SetLocalEulerAngles(r);
        o.mTransform.SetLocalScale(s);
    }
    if (e.parent >= 0) {
        Transform& parent = mEntries[static_cast<size_t>(e.parent)].object->GetTransform();
        // The link is written on both ends. Children are appended in file order because the
        // entries are created in that order.
        o.mTransform.mParent = &parent;
        Transform::Moved();
        parent.mChildren.push_back(&o.mTransform);
    } else {
        mRoots.push_back(&o);
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) return where() + ": \"components\" must be an array";
        for (const auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return where() + ": every component needs a \"type\" text";
            const auto typeName = c["type"].get<std::string>();
            const TypeInfoBase* type = mWorld.Types().Find(typeName);
            if (!type) return where() + ": unknown component type '" + typeName + "'";
            auto comp = type->Create();
            // Create gives null for a registered type that is abstract or has no default
            // constructor.
            if (!comp) return where() + ": component type '" + typeName + "' cannot be created from a scene";
            // One component per JSON entry, in the same order: Fill later pairs them by position
            // alone.
            o.Attach(std::move(comp));
        }
    }
    // The entry keeps a plain pointer; mObjects takes ownership on the next line.
    e.object = &o;
    mObjects.push_back(std::move(object));
    return {};
}

std::string SceneBuilder::Fill(int index) {
    Entry& e = mEntries[static_cast<size_t>(index)];
    const auto& j = *e.json;
    const auto where = [&] { return Where(index); };
    if (!j.contains("components")) return {};
    LoadContext ctx;
    // An unknown id gives null here; turning that into an error is left to the field reader. The
    // lambda holds `this`, so the context must not outlive the builder.
    ctx.resolve = [this](std::string_view id) -> SceneObject* {
        auto it = mIds.find(id);
        return it == mIds.end() ? nullptr : it->second;
    };
    ctx.types = &mWorld.Types();
    ctx.world = &mWorld;
    size_t slot = 0;
    for (const auto& c : j["components"])
        if (auto read = ReadComponentFields(*e.object->Components()[slot++], c, ctx); !read)
            return where() + ": " + read.Error();
    return {};
}

// Sets only the fields the entry names; the others keep what the constructor gave them. It stops
// at the first error, with earlier fields already set. Each caller adds its part of the message:
// the field here, the object in Fill and the file in SceneBuilder::Fail.
Result<void> ReadComponentFields(Component& comp, const nlohmann::json& entry, LoadContext& ctx) {
    const TypeInfoBase& type = comp.Type();
    // The JSON library keeps object keys sorted, so fields are set in key order, not in the order
    // the file writes them.
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        // These names and "enabled" are taken before the field lookup, so a reflected field with
        // such a name could not be set from a scene.
        if (key == "type" || key == "comment") continue;
        const auto fieldWhere = [&] { return "component " + type.Name() + ": field '" + key + "'"; };
        if (key == "enabled") {
            if (!value.is_boolean()) return Fail(fieldWhere() + ": expected true or false");
            comp.SetEnabled(value.get<bool>());  // nothing is live yet: only the flag changes
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (!field) return Fail("component " + type.Name() + ": unknown field '" + key + "'");
        // Must come before the read: TypeInfo::Internal clears `read`, and calling an empty
        // std::function throws.
        if (!field->loadable)
            return Fail(fieldWhere() + ": is set by the component itself, not by scene files");
        if (auto read = field->read(&comp, value, ctx); !read)
            return Fail(fieldWhere() + ": " + read.Error());
    }
    // Done after all reads because reading a vector of references replaces its elements, and
    // labels set earlier would be lost with them.
    type.LabelRefs(&comp);
    return {};
}

// One unit of budget is one Create or one Fill. With 3 objects, mNext 0 to 2 creates them and 3 to
// 5 fills objects 0 to 2, so a scene takes twice as many steps as it has objects.
bool SceneBuilder::Step(int budget) {
    const size_t total = mEntries.size();
    while (!Done() && budget-- > 0) {
        std::string err;
        if (mNext < total)
            err = Create(static_cast<int>(mNext));
        else
            err = Fill(static_cast<int>(mNext - total));
        ++mNext;
        if (!err.empty()) Fail(err);
    }
    return Done();
}

float SceneBuilder::Progress() const {
    // Avoids 0 / 0 for a scene without objects; it also means 1 is returned before Parse has added
    // entries.
    if (mEntries.empty()) return 1.0f;
    return static_cast<float>(mNext) / static_cast<float>(2 * mEntries.size());
}

// File order, each parent before its children. The pointers do not own the objects.
std::vector<SceneObject*> SceneBuilder::ObjectsInOrder() const {
    std::vector<SceneObject*> out;
    for (const auto& e : mEntries) out.push_back(e.object);
    return out;
}

// Hands ownership to the caller and leaves mObjects empty, so a second call returns nothing.
// mRoots is cleared because the builder no longer owns what it points to; the pointers in the
// entries last only as long as the caller keeps the objects.
std::vector<std::unique_ptr<SceneObject>> SceneBuilder::TakeObjects() {
    mRoots.clear();
    return std::move(mObjects);
}

}  // namespace fd
