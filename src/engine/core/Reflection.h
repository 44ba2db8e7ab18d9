// Reflection of component fields and operations: one table per type serves scene loading,
// click bindings, scheduling by name and traces.
//
// Sections: 1. LoadContext  2. TypeInfo  3. Codecs (field value <-> JSON)  4. TypeRegistry
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Result.h"
#include "engine/core/Assets.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"

namespace fd {

class Component;
class SceneObject;
class Transform;
class TypeRegistry;
class World;

// ---------------------------------------------------------------- 1. LoadContext

/// What a field reader needs from the scene being built: "#id" lookup, and the world's table of
/// component types (for a field that names a type). A reader's failed Result says what is wrong with the
/// value; the scene loader adds file, object and field to it.
struct LoadContext {
    std::function<SceneObject*(std::string_view id)> resolve;
    const TypeRegistry* types = nullptr;
    /// The world the scene is built for (what a reader keeps per world lives there), or null.
    World* world = nullptr;
};

// ---------------------------------------------------------------- 2. TypeInfo

class TypeInfoBase;

/// One reflected field: read from JSON, write to JSON (dumps), label its Refs for error messages.
struct FieldInfo {
    std::string name;
    /// False for a private reference registered only for labelling and checks: scene files cannot set it.
    bool loadable = true;
    std::shared_ptr<const std::string> qualifiedName;  ///< "Type.Field", stable for Ref labels
    std::function<Result<void>(void* object, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<nlohmann::json(const void* object)> write;
    /// Where the field is in `object`, so a member can be told by its address (FieldHolding).
    std::function<const void*(const void* object)> address;
    std::function<void(void* object, const char* label)> label;
    /// The field's value kind for the type table: {"kind": "int"|"float"|..., plus what the kind needs}.
    std::function<nlohmann::json(const TypeRegistry& types)> describe;
    /// Set for a field registered with FD_FIELD_QUIET: true while the field holds its default value,
    /// when object dumps leave it out (so dumps made before the field existed still compare equal).
    std::function<bool(const void* object)> atDefault;
};

/// One reflected operation: no argument, or one int (for click bindings with "arg").
struct OpInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

class TypeInfoBase {
public:
    explicit TypeInfoBase(std::string name) : mName(std::move(name)) {}
    virtual ~TypeInfoBase() = default;

    const std::string& Name() const { return mName; }
    const std::vector<FieldInfo>& Fields() const { return mFields; }
    const std::vector<OpInfo>& Ops() const { return mOps; }
    const FieldInfo* FindField(std::string_view name) const;
    /// The field of `object` (one of this type) that is at `member`, or nullptr when none is.
    const FieldInfo* FieldHolding(const void* object, const void* member) const;
    const OpInfo* FindOp(std::string_view name) const;
    /// Creates a component of this type; null for plain records.
    virtual std::unique_ptr<Component> Create() const = 0;
    /// True when Create makes a component (a concrete component type).
    virtual bool Creatable() const = 0;
    /// Gives every Ref field of `object` its "Type.Field" label.
    void LabelRefs(void* object) const;
    /// True when `c` is this type or derived from it.
    virtual bool IsInstance(const Component& c) const = 0;
    /// True when `type` is this type or derived from it; needs no instance (see TypeInfo::Includes).
    virtual bool Includes(const TypeInfoBase& type) const = 0;
    /// Throws a null pointer of this type, for Includes.
    [[noreturn]] virtual void ThrowNullPointer() const = 0;

protected:
    std::string mName;
    std::vector<FieldInfo> mFields;
    std::vector<OpInfo> mOps;
};

template <class T>
struct Codec;

template <class T>
concept HasCodec = requires(const nlohmann::json& j, T& v, LoadContext& c, const T& cv) {
    { Codec<T>::Read(j, v, c) } -> std::same_as<Result<void>>;
    { Codec<T>::Write(cv) } -> std::same_as<nlohmann::json>;
};

/// How the type table `types` shows a value of type F: the codec's own `Describe(types)` (a value that
/// refers to types) or `Describe()`, or kind "custom" for a codec that does not say (any JSON value;
/// the scene loader still checks it).
template <class F>
nlohmann::json DescribeValue(const TypeRegistry& types) {
    if constexpr (requires {
                      { Codec<F>::Describe(types) } -> std::same_as<nlohmann::json>;
                  })
        return Codec<F>::Describe(types);
    else if constexpr (requires {
                           { Codec<F>::Describe() } -> std::same_as<nlohmann::json>;
                       })
        return Codec<F>::Describe();
    else
        return nlohmann::json{{"kind", "custom"}};
}

/// Fields and operations of T, filled by `static void T::Describe(TypeInfo<T>&)`.
template <class T>
class TypeInfo : public TypeInfoBase {
public:
    using Described = T;
    explicit TypeInfo(std::string name) : TypeInfoBase(std::move(name)) {}

    /// `member` may belong to a base class of T (shared collider fields, for example).
    template <class F, class C>
    requires std::is_base_of_v<C, T> TypeInfo& Field(const char* name, F C::*member) {
        static_assert(HasCodec<F>, "no Codec for this field type");
        FieldInfo f;
        f.name = name;
        f.qualifiedName = std::make_shared<const std::string>(mName + "." + name);
        f.read = [member](void* o, const nlohmann::json& j, LoadContext& c) {
            return Codec<F>::Read(j, static_cast<T*>(o)->*member, c);
        };
        f.write = [member](const void* o) { return Codec<F>::Write(static_cast<const T*>(o)->*member); };
        f.address = [member](const void* o) -> const void* { return &(static_cast<const T*>(o)->*member); };
        if constexpr (requires(F & v) { Codec<F>::Label(v, ""); }) {
            f.label = [member](void* o, const char* label) {
                Codec<F>::Label(static_cast<T*>(o)->*member, label);
            };
        }
        f.describe = &DescribeValue<F>;
        mFields.push_back(std::move(f));
        return *this;
    }

    /// A field as Field gives it, left out of object dumps while it holds the value a new T has.
    template <class F, class C>
    requires std::is_base_of_v<C, T> && std::is_default_constructible_v<T> TypeInfo& QuietField(
        const char* name, F C::*member) {
        Field(name, member);
        const T fresh{};
        mFields.back().atDefault = [member, initial = Codec<F>::Write(fresh.*member)](const void* o) {
            return Codec<F>::Write(static_cast<const T*>(o)->*member) == initial;
        };
        return *this;
    }

    /// A private reference: labelled "Type.member" for error messages and listed by the type table,
    /// but scene files cannot set it.
    template <class F, class C>
    requires std::is_base_of_v<C, T> TypeInfo& Internal(const char* name, F C::*member) {
        static_assert(
            requires(F & v) { Codec<F>::Label(v, ""); }, "only references are registered as internal");
        Field(name, member);
        mFields.back().loadable = false;
        mFields.back().read = nullptr;
        return *this;
    }

    TypeInfo& Op(const char* name, void (T::*fn)()) requires std::derived_from<T, Component> {
        mOps.push_back({name, false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeInfo& Op(const char* name, void (T::*fn)(int)) requires std::derived_from<T, Component> {
        mOps.push_back({name, true, [fn](Component& c, int arg) { (static_cast<T&>(c).*fn)(arg); }});
        return *this;
    }

    bool IsInstance(const Component& c) const override {
        if constexpr (std::derived_from<T, Component>)
            return dynamic_cast<const T*>(&c) != nullptr;
        else
            return (void(c), false);
    }

    [[noreturn]] void ThrowNullPointer() const override { throw static_cast<T*>(nullptr); }
    /// A thrown `U*` is caught as `T*` exactly when U is T or derives from it publicly, which answers
    /// "is a U a T" from the two type tables alone.
    bool Includes(const TypeInfoBase& type) const override {
        try {
            type.ThrowNullPointer();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    static constexpr bool cCreatable =
        std::derived_from<T, Component> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>;
    bool Creatable() const override { return cCreatable; }
    std::unique_ptr<Component> Create() const override {
        if constexpr (cCreatable)
            return std::make_unique<T>();
        else
            return nullptr;
    }
};

/// Registration that names each member once, inside `static void Describe(TypeInfo<T>& t)`:
///     FD_FIELD(t, InfoBox);      // a field the scene file sets
///     FD_FIELD_QUIET(t, fade);   // one added later: left out of dumps while at its default
///     FD_INTERNAL(t, mPlayer);   // a private reference, labelled and listed but not loadable
///     FD_OP(t, LoadLevel);       // an operation, with no argument or one int
#define FD_FIELD(t, member) (t).Field(#member, &std::remove_cvref_t<decltype(t)>::Described::member)
#define FD_FIELD_QUIET(t, member) \
    (t).QuietField(#member, &std::remove_cvref_t<decltype(t)>::Described::member)
#define FD_INTERNAL(t, member) (t).Internal(#member, &std::remove_cvref_t<decltype(t)>::Described::member)
#define FD_OP(t, member) (t).Op(#member, &std::remove_cvref_t<decltype(t)>::Described::member)

/// The one TypeInfo of T, built on first use from T::TypeName() and T::Describe.
template <class T>
const TypeInfo<T>& TypeOf() {
    static const TypeInfo<T> info = [] {
        TypeInfo<T> t(T::TypeName());
        T::Describe(t);
        return t;
    }();
    return info;
}

// ---------------------------------------------------------------- 3. Codecs

/// Error messages hold values and names from files of any size. ShownValue is `j` as compact JSON, the
/// same text as j.dump() up to cMaxShownValueBytes, then cut with "..."; it is written without
/// recursion and stops once the limit is reached, so neither the depth nor the size of `j` costs more.
inline constexpr std::size_t cMaxShownValueBytes = 200;
std::string ShownValue(const nlohmann::json& j);
/// `text` when it has at most `limit` bytes; otherwise its first bytes up to `limit` (never cutting a
/// UTF-8 sequence) and "... (N bytes in all)".
std::string Abridged(std::string_view text, std::size_t limit);

/// A JSON number into a floating-point field: refused when it is not finite or does not fit `F`
/// (1e39 would become an infinity in a float).
template <class F>
requires std::is_floating_point_v<F> Result<void> ReadFiniteNumber(const nlohmann::json& j, F& v) {
    if (!j.is_number()) return Fail("expected a number, got " + ShownValue(j));
    const double wide = j.get<double>();
    if (!std::isfinite(wide)) return Fail("number " + j.dump() + " is not finite");
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<F>::max()))
        return Fail("number " + j.dump() + " is beyond the range of this field (at most " +
                    nlohmann::json(std::numeric_limits<F>::max()).dump() + " either way)");
    v = static_cast<F>(wide);
    return {};
}

template <class T>
requires std::is_arithmetic_v<T>
struct Codec<T> {
    static Result<void> Read(const nlohmann::json& j, T& v, LoadContext&) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Fail("expected true or false, got " + ShownValue(j));
            v = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return Fail("expected an integer, got " + ShownValue(j));
            // Numbers above the signed 64-bit range are held unsigned; read each kind as itself so
            // 18446744073709551615 is not taken for -1.
            const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                                     : std::in_range<T>(j.get<std::int64_t>());
            if (!fits)
                return Fail("integer " + j.dump() + " is out of range (" +
                            std::to_string(std::numeric_limits<T>::min()) + " to " +
                            std::to_string(std::numeric_limits<T>::max()) + ")");
            v = j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>())
                                       : static_cast<T>(j.get<std::int64_t>());
        } else {
            return ReadFiniteNumber(j, v);
        }
        return {};
    }
    static nlohmann::json Write(const T& v) { return v; }
    static nlohmann::json Describe() {
        if constexpr (std::is_same_v<T, bool>)
            return {{"kind", "bool"}};
        else if constexpr (std::is_integral_v<T>)
            return {{"kind", "int"},
                    {"min", static_cast<long long>(std::numeric_limits<T>::min())},
                    {"max", static_cast<unsigned long long>(std::numeric_limits<T>::max())}};
        else
            return {{"kind", "float"}};
    }
};

template <>
struct Codec<std::string> {
    static Result<void> Read(const nlohmann::json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) return Fail("expected a text, got " + ShownValue(j));
        v = j.get<std::string>();
        return {};
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static nlohmann::json Describe() { return {{"kind", "text"}}; }
};

template <int N>
struct VecCodec {
    template <class V>
    static Result<void> Read(const nlohmann::json& j, V& v, LoadContext&) {
        if (!j.is_array() || j.size() != N)
            return Fail("expected an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return Fail("expected numbers, got " + ShownValue(j));
            if (auto read = ReadFiniteNumber(j[static_cast<size_t>(i)], v[i]); !read)
                return Fail("[" + std::to_string(i) + "]: " + read.Error());
        }
        return {};
    }
    template <class V>
    static nlohmann::json Write(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static nlohmann::json Describe() { return {{"kind", "vec" + std::to_string(N)}}; }
};
template <>
struct Codec<glm::vec2> : VecCodec<2> {};
template <>
struct Codec<glm::vec3> : VecCodec<3> {};
template <>
struct Codec<glm::vec4> : VecCodec<4> {};

/// Enums are written by the names FD_ENUM_NAMES gives them (engine/core/EnumNames.h).
template <class E>
requires std::is_enum_v<E> && requires(E e) {
    EnumNames(e);
}
struct Codec<E> {
    static Result<void> Read(const nlohmann::json& j, E& v, LoadContext&) {
        if (!j.is_string()) return Fail("expected a name, got " + ShownValue(j));
        const auto text = j.get<std::string>();
        std::string known;
        for (const auto& n : EnumNames(E{})) {
            if (text == n.name) {
                v = n.value;
                return {};
            }
            known += std::string(known.empty() ? "" : ", ") + n.name;
        }
        return Fail("unknown value '" + text + "' (expected one of " + known + ")");
    }
    static nlohmann::json Write(const E& v) {
        for (const auto& n : EnumNames(E{}))
            if (n.value == v) return n.name;
        return static_cast<int>(v);
    }
    static nlohmann::json Describe() {
        nlohmann::json names = nlohmann::json::array();
        for (const auto& n : EnumNames(E{})) names.push_back(n.name);
        return {{"kind", "enum"}, {"names", names}};
    }
};

template <class Tag>
struct Codec<NamedAsset<Tag>> {
    static Result<void> Read(const nlohmann::json& j, NamedAsset<Tag>& v, LoadContext&) {
        if (j.is_null()) {
            v.name.clear();
            return {};
        }
        if (!j.is_string()) return Fail("expected an asset name, got " + ShownValue(j));
        v.name = j.get<std::string>();
        return {};
    }
    static nlohmann::json Write(const NamedAsset<Tag>& v) {
        return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
    static nlohmann::json Describe() { return {{"kind", "asset"}, {"asset", Tag::cAssetKind}}; }
};

/// Clips are written by name, or {"name": .., "length": ..}.
template <class C>
requires std::same_as<C, AudioClip> || std::same_as<C, AnimationClip>
struct Codec<C> {
    static Result<void> Read(const nlohmann::json& j, C& v, LoadContext&) {
        if (j.is_null()) {
            v = C{};
            return {};
        }
        if (j.is_string()) {
            v.name = j.get<std::string>();
            return {};
        }
        if (j.is_object() && j.contains("name") && j["name"].is_string()) {
            v.name = j["name"].get<std::string>();
            if (j.contains("length")) {
                if (!j["length"].is_number()) return Fail("clip length must be a number");
                if (auto read = ReadFiniteNumber(j["length"], v.length); !read)
                    return Fail("clip length: " + read.Error());
            }
            for (auto& [k, _] : j.items())
                if (k != "name" && k != "length") return Fail("unknown clip field '" + k + "'");
            return {};
        }
        return Fail("expected a clip name, got " + ShownValue(j));
    }
    static nlohmann::json Write(const C& v) {
        return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
    static nlohmann::json Describe() {
        return {{"kind", "clip"}, {"clip", std::same_as<C, AudioClip> ? "audio" : "animation"}};
    }
};

/// The type table's entries for the fields of `type`: name, loadable, and the value's kind.
nlohmann::json DescribeFields(const TypeInfoBase& type, const TypeRegistry& types);

/// Resolves "#id" in the scene being built (null for a JSON null); helpers for Ref codecs (Reflection.cpp).
Result<SceneObject*> ResolveObject(const nlohmann::json& j, LoadContext& c);
Transform& TransformOfObject(SceneObject& o);
Component* FindComponentOfType(SceneObject& o, const TypeInfoBase& type);
std::string ObjectIdText(const SceneObject& o);
nlohmann::json RefToJson(const SceneObject* o);
SceneObject* OwnerOf(const Component& c);
/// Names of the types in `types` that are a `type` (itself or derived from it), for the type table.
nlohmann::json RegisteredTypesThatAre(const TypeInfoBase& type, const TypeRegistry& types);

template <class T>
struct Codec<Ref<T>> {
    static Result<void> Read(const nlohmann::json& j, Ref<T>& v, LoadContext& c) {
        Result<SceneObject*> resolved = ResolveObject(j, c);
        if (!resolved) return Fail(resolved.Error());
        SceneObject* obj = resolved.Value();
        if (!obj) {
            v = nullptr;
            return {};
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            v = obj;
        } else if constexpr (std::is_same_v<T, Transform>) {
            v = &TransformOfObject(*obj);
        } else {
            Component* comp = FindComponentOfType(*obj, TypeOf<T>());
            if (!comp)
                return Fail("object " + j.get<std::string>() + " has no " + TypeOf<T>().Name() +
                            " component");
            v = static_cast<T*>(comp);
        }
        return {};
    }
    static nlohmann::json Write(const Ref<T>& v) {
        if (!v) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>)
            return RefToJson(v.Get());
        else if constexpr (std::is_same_v<T, Transform>)
            return RefToJson(&v->Object());
        else
            return RefToJson(OwnerOf(*v.Get()));
    }
    static void Label(Ref<T>& v, const char* label) { v.SetLabel(label); }
    /// target: "object", "transform" (any object), or a component type with the types that satisfy it.
    static nlohmann::json Describe(const TypeRegistry& types) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return {{"kind", "ref"}, {"target", "object"}};
        else if constexpr (std::is_same_v<T, Transform>)
            return {{"kind", "ref"}, {"target", "transform"}};
        else if constexpr (std::is_same_v<T, Component>)
            return {{"kind", "ref"}, {"target", "component"}};
        else
            return {{"kind", "ref"},
                    {"target", TypeOf<T>().Name()},
                    {"accepts", RegisteredTypesThatAre(TypeOf<T>(), types)}};
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static Result<void> Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& c) {
        if (!j.is_array()) return Fail("expected an array, got " + ShownValue(j));
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (auto read = Codec<T>::Read(j[i], v[i], c); !read)
                // Appended in order: GCC 12 at -O3 takes "[" + a temporary for an overlapping copy.
                return Fail(std::string("[").append(std::to_string(i)).append("]: ").append(read.Error()));
        return {};
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(Codec<T>::Write(e));
        return a;
    }
    static void Label(std::vector<T>& v, const char* label) requires requires(T& e) {
        Codec<T>::Label(e, "");
    }
    {
        for (auto& e : v) Codec<T>::Label(e, label);
    }
    static nlohmann::json Describe(const TypeRegistry& types) {
        return {{"kind", "array"}, {"element", DescribeValue<T>(types)}};
    }
};

/// Plain records (not components) with `static void Describe(TypeInfo<T>&)`, written as JSON objects.
template <class T>
requires(!std::derived_from<T, Component>) && requires(TypeInfo<T>& t) {
    T::Describe(t);
    T::TypeName();
}
struct Codec<T> {
    static Result<void> Read(const nlohmann::json& j, T& v, LoadContext& c) {
        if (!j.is_object()) return Fail("expected an object, got " + ShownValue(j));
        const auto& info = TypeOf<T>();
        for (auto& [key, value] : j.items()) {
            const FieldInfo* f = info.FindField(key);
            if (!f || !f->loadable) return Fail("unknown field '" + key + "' of " + info.Name());
            if (auto read = f->read(&v, value, c); !read) return Fail(key + ": " + read.Error());
        }
        return {};
    }
    static nlohmann::json Write(const T& v) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& f : TypeOf<T>().Fields()) o[f.name] = f.write(&v);
        return o;
    }
    static nlohmann::json Describe(const TypeRegistry& types) {
        return {
            {"kind", "record"}, {"type", TypeOf<T>().Name()}, {"fields", DescribeFields(TypeOf<T>(), types)}};
    }
};

// ---------------------------------------------------------------- 4. TypeRegistry

/// Component types by scene-file name. A table is built once (EngineTypes, GameTypes, a test's own)
/// and then only read: each world reads the one it was given (World::SetTypes), so two worlds in one
/// process never share a table that changes.
class TypeRegistry {
public:
    template <class T>
    void Register() {
        const auto& info = TypeOf<T>();
        mTypes[info.Name()] = &info;
    }
    const TypeInfoBase* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    /// The type table `familyday --describe-types` prints: {"types": [{"name", "creatable", "isA":
    /// [registered types it is, itself first], "fields": [{"name", "loadable", "kind", ...}], "ops":
    /// [{"name", "takesInt"}]}]}, types by name.
    nlohmann::json Table() const;

private:
    std::map<std::string, const TypeInfoBase*, std::less<>> mTypes;
};

}  // namespace fd
