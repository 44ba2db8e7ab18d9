// Non-template parts of reflection: lookups, Ref resolution and the type registry.
#include "engine/core/Reflection.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace fd {

// The result points at the entry inside mFields, so it is good only as long as that entry stays in
// place; an unknown name gives nullptr.
const FieldInfo* TypeInfoBase::FindField(std::string_view name) const {
    for (const auto& f : mFields)
        if (f.name == name) return &f;
    return nullptr;
}

// Works backwards from an address: each field's place in `object` is computed and compared with
// `member`. Only a field's own start matches, so a pointer to something inside a field finds
// nothing.
const FieldInfo* TypeInfoBase::FieldHolding(const void* object, const void* member) const {
    for (const auto& f : mFields)
        if (f.address(object) == member) return &f;
    return nullptr;
}

const OpInfo* TypeInfoBase::FindOp(std::string_view name) const {
    for (const auto& o : mOps)
        if (o.name == name) return &o;
    return nullptr;
}

// A Ref keeps the bare pointer it gets through SetLabel, so the string behind qualifiedName must
// outlive every Ref labelled here. Fields without a label function are passed over.
void TypeInfoBase::LabelRefs(void* object) const {
    for (const auto& f : mFields)
        if (f.label) f.label(object, f.qualifiedName->c_str());
}

// A JSON null succeeds with a null object, so callers must tell "no target" from a failure. "#"
// alone fails the length test; "#12" looks up "12".
Result<SceneObject*> ResolveObject(const nlohmann::json& j, LoadContext& c) {
    if (j.is_null()) return static_cast<SceneObject*>(nullptr);
    if (!j.is_string()) return Fail("expected a reference \"#id\" or null, got " + ShownValue(j));
    const auto text = j.get<std::string>();
    if (text.size() < 2 || text[0] != '#') return Fail("expected a reference \"#id\", got " + ShownValue(j));
    // The view points into the local `text`, so the resolver must not keep it. With no resolver
    // set, every id ends as unknown.
    SceneObject* found = c.resolve ? c.resolve(std::string_view(text).substr(1)) : nullptr;
    if (!found) return Fail("unknown id '" + text + "'");
    return found;
}

Transform& TransformOfObject(SceneObject& o) {
    return o.GetTransform();
}

Component* FindComponentOfType(SceneObject& o, const TypeInfoBase& type) {
    for (const auto& c : o.Components())
        if (type.IsInstance(*c)) return c.get();
    return nullptr;
}

// With a scene id, the text has the "#id" form that ResolveObject reads; otherwise the path stands
// in, with no "#" added.
std::string ObjectIdText(const SceneObject& o) {
    return o.SceneId().empty() ? o.Path() : "#" + o.SceneId();
}

nlohmann::json RefToJson(const SceneObject* o) {
    return o ? nlohmann::json(o->Path()) : nlohmann::json();
}

SceneObject* OwnerOf(const Component& c) {
    return &c.Object();
}

std::string Abridged(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // Stepping back over UTF-8 continuation bytes keeps a character whole: with limit 4, "abcéd"
    // has its é in bytes 3 and 4, so the cut moves to 3 and leaves "abc".
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

// Walks the value with its own stack instead of dumping it whole, so a huge value costs little
// more than the text shown and deep nesting doesn't use up the call stack.
std::string ShownValue(const nlohmann::json& j) {
    using json = nlohmann::json;
    const auto scalar = [](const json& v) {
        // A long text is cut before it is quoted; replace keeps a cut UTF-8 sequence from throwing.
        if (v.is_string() && v.get_ref<const std::string&>().size() > cMaxShownValueBytes)
            return json(v.get_ref<const std::string&>().substr(0, cMaxShownValueBytes))
                .dump(-1, ' ', false, json::error_handler_t::replace);
        return v.dump(-1, ' ', false, json::error_handler_t::replace);
    };
    // A container whose closing bracket is still to be written, and the child to write next.
    struct Open {
        const json* container;
        json::const_iterator next;
    };
    std::vector<Open> open;
    std::string out;
    const auto put = [&](const json& v) {
        if (v.is_structured()) {
            out += v.is_object() ? '{' : '[';
            open.push_back({&v, v.cbegin()});
        } else {
            out += scalar(v);
        }
    };
    put(j);
    // Leaving with containers still open means the limit was passed, so text returned without
    // "..." is always complete. {"a":[1,2]} opens two levels and closes both here.
    while (!open.empty() && out.size() <= cMaxShownValueBytes) {
        Open& top = open.back();
        if (top.next == top.container->cend()) {
            out += top.container->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (top.next != top.container->cbegin()) out += ',';
        // This refers into the document, not into `open`, so it stays valid when `put` grows the
        // stack.
        const json& value = *top.next;
        if (top.container->is_object()) out += scalar(json(top.next.key())) + ':';
        ++top.next;  // `top` may move once `put` opens a container
        put(value);
    }
    if (out.size() <= cMaxShownValueBytes) return out;
    std::size_t cut = cMaxShownValueBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    return out + "...";
}

const TypeInfoBase* TypeRegistry::Find(std::string_view name) const {
    auto it = mTypes.find(name);
    return it == mTypes.end() ? nullptr : it->second;
}

nlohmann::json DescribeFields(const TypeInfoBase& type, const TypeRegistry& types) {
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& f : type.Fields()) {
        nlohmann::json entry = {{"name", f.name}, {"loadable", f.loadable}};
        // Merged last, so a key that describe also supplies replaces the one set above.
        entry.update(f.describe(types));
        fields.push_back(std::move(entry));
    }
    return fields;
}

nlohmann::json RegisteredTypesThatAre(const TypeInfoBase& type, const TypeRegistry& types) {
    nlohmann::json names = nlohmann::json::array();
    // The names come from this same registry, which is why Find's result is dereferenced without a
    // null test.
    for (const auto& name : types.Names())
        if (type.Includes(*types.Find(name))) names.push_back(name);
    return names;
}

nlohmann::json TypeRegistry::Table() const {
    nlohmann::json types = nlohmann::json::array();
    for (const auto& [name, type] : mTypes) {
        nlohmann::json ops = nlohmann::json::array();
        for (const auto& op : type->Ops()) ops.push_back({{"name", op.name}, {"takesInt", op.takesInt}});
        nlohmann::json isA = nlohmann::json::array({name});
        // Only registered types are compared, so a base that was never registered is absent from
        // "isA". Every pair is tested, making the cost grow with the square of the type count.
        for (const auto& [otherName, other] : mTypes)
            if (other != type && other->Includes(*type)) isA.push_back(otherName);
        types.push_back({{"name", name},
                         {"creatable", type->Creatable()},
                         {"isA", std::move(isA)},
                         {"fields", DescribeFields(*type, *this)},
                         {"ops", std::move(ops)}});
    }
    return {{"types", std::move(types)}};
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [n, _] : mTypes) names.push_back(n);
    return names;
}

}  // namespace fd
