// `familyday --describe-types`: the component type table the scene tools check generators against,
// read from the reflection of every registered type.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Program.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/GameTypes.h"

namespace fd {
namespace {

using json = nlohmann::json;

/// A component with a private reference, and one derived from it: a reference to the base accepts both.
class TableProbe : public Component {
public:
    FD_COMPONENT(TableProbe)
    static void Describe(TypeInfo<TableProbe>& t) {
        FD_FIELD(t, speed);
        // Listed in the table like a field but marked as not loadable, where FD_FIELD gives a
        // loadable one; the field cases below expect "loadable" false for it.
        FD_INTERNAL(t, mTarget);
    }
    float speed = 1.0f;

private:
    Ref<SceneObject> mTarget;
};

class TableProbeChild : public TableProbe {
public:
    FD_COMPONENT(TableProbeChild)
    static void Describe(TypeInfo<TableProbeChild>& t) {
        FD_FIELD(t, speed);
        FD_FIELD(t, partner);
    }
    // A reference to a component type lists every registered type it accepts, so this one must
    // show TableProbe and TableProbeChild, while the plain object reference in the base has no
    // such list.
    Ref<TableProbe> partner;
};

// What one --describe-types run gave: its exit code, its error text and its output parsed as JSON.
struct TableRun {
    int exitCode = -1;
    std::string err;
    json table;
};

TableRun DescribeTypes() {
    std::ostringstream out, err;
    RunEnvironment env;
    env.out = &out;
    env.err = &err;
    const std::vector<std::string> args = {"--describe-types"};
    TableRun run;
    run.exitCode = RunFamilyday(args, env);
    run.err = err.str();
    // Parsing throws on anything but a single JSON document, so a stray line on the output fails
    // the test too.
    run.table = json::parse(out.str());
    return run;
}

/// The table of the game's types with the probes added, as a test's own table is built.
json ProbeTable() {
    // The probes go into this local registry, so the tests that compare the program's output with
    // GameTypes() never see them.
    TypeRegistry types = GameTypes();
    types.Register<TableProbe>();
    types.Register<TableProbeChild>();
    return types.Table();
}

bool IsProbe(const std::string& type) {
    return type.starts_with("TableProbe");
}

// Returns a reference into `table`, so the table must outlive the result. A missing type is
// recorded as a failure and gives a null entry, which callers have to test before looking up a key
// in it.
const json& TypeEntry(const json& table, const std::string& name) {
    for (const auto& t : table["types"])
        if (t["name"] == name) return t;
    // Static because the function returns a reference, and a local null would be gone by the time
    // the caller reads it.
    static const json none;
    ADD_FAILURE() << "no type " << name << " in the table";
    return none;
}

json FieldEntry(const json& table, const std::string& type, const std::string& field) {
    const json& t = TypeEntry(table, type);
    // TypeEntry has already recorded the failure; looking up "fields" in a null entry would throw
    // and end the test early.
    if (t.is_null()) return {};
    for (const auto& f : t["fields"])
        if (f["name"] == field) return f;
    ADD_FAILURE() << "no field " << type << "." << field << " in the table";
    return {};
}

TEST(DescribeTypes, ListsEveryRegisteredTypeAndExitsZero) {
    const TableRun run = DescribeTypes();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> listed;
    for (const auto& t : run.table["types"]) listed.push_back(t["name"]);
    // Compares the order as well as the names.
    EXPECT_EQ(listed, GameTypes().Names());
    // The printed table must equal the one built in this process, so nothing may be lost on the
    // way through text.
    EXPECT_EQ(run.table, GameTypes().Table());
    // One of each layer: engine, packages, game.
    for (const char* name : {"RigidBody", "CarController", "GameManager", "SuccessBanner"})
        EXPECT_FALSE(TypeEntry(run.table, name).is_null()) << name;
    EXPECT_TRUE(TypeEntry(run.table, "GameManager")["creatable"]);
    const json probes = ProbeTable();
    EXPECT_EQ(TypeEntry(probes, "TableProbe")["isA"], json({"TableProbe"}));
    // `isA` starts with the type itself and goes on to its base.
    EXPECT_EQ(TypeEntry(probes, "TableProbeChild")["isA"], json({"TableProbeChild", "TableProbe"}));
}

struct FieldCase {
    const char* type;
    const char* field;
    json expected;  // the entry without its name
};

TEST(DescribeTypes, FieldsShowTheirKindTargetAndElement) {
    const TableRun run = DescribeTypes();
    // In these nested braces the JSON library reads a list made up wholly of pairs that start with
    // a string as an object, and other lists as an array. So {{"kind", "binding"}} is an object
    // with one key, while {"Cube", "Plane", "Quad"} is an array of three strings.
    const std::vector<FieldCase> cases = {
        {"GameManager",
         "InfoBox",
         {{"loadable", true}, {"kind", "ref"}, {"target", "ImageWidget"}, {"accepts", {"ImageWidget"}}}},
        {"GameManager",
         "Levels",
         {{"loadable", true}, {"kind", "array"}, {"element", {{"kind", "ref"}, {"target", "object"}}}}},
        {"GameManager", "Player", {{"loadable", true}, {"kind", "ref"}, {"target", "transform"}}},
        {"GameManager", "HornSound", {{"loadable", true}, {"kind", "clip"}, {"clip", "audio"}}},
        {"GameManager",
         "PlayerMaterial",
         {{"loadable", true}, {"kind", "array"}, {"element", {{"kind", "asset"}, {"asset", "material"}}}}},
        {"RigidBody", "mass", {{"loadable", true}, {"kind", "float"}}},
        {"RigidBody",
         "constraints",
         {{"loadable", true}, {"kind", "enum"}, {"names", {"None", "FreezeAll", "FreezeRotation"}}}},
        {"Button", "onClick", {{"loadable", true}, {"kind", "array"}, {"element", {{"kind", "binding"}}}}},
        {"ImageWidget", "sprite", {{"loadable", true}, {"kind", "asset"}, {"asset", "sprite"}}},
        {"MeshFilter",
         "mesh",
         {{"loadable", true},
          {"kind", "mesh"},
          {"builtIn", {"Cube", "Plane", "Quad"}},
          {"keys", {"name", "positions", "normals", "uvs", "subMeshes"}}}},
        {"Camera",
         "depth",
         {{"loadable", true}, {"kind", "int"}, {"min", -2147483648LL}, {"max", 2147483647}}},
        {"TableProbe", "mTarget", {{"loadable", false}, {"kind", "ref"}, {"target", "object"}}},
        {"TableProbeChild",
         "partner",
         {{"loadable", true},
          {"kind", "ref"},
          {"target", "TableProbe"},
          {"accepts", {"TableProbe", "TableProbeChild"}}}},
    };
    const json probes = ProbeTable();
    for (const auto& c : cases) {
        // The probes exist only in the second table; asking the program's own table for them would
        // record a failure. The entry is a copy, so erasing its name below leaves the table whole.
        json entry = FieldEntry(IsProbe(c.type) ? probes : run.table, c.type, c.field);
        if (entry.is_null()) continue;
        EXPECT_EQ(entry["name"], c.field);
        entry.erase("name");
        // The whole entry is compared, so a new attribute in the table's output must be added to
        // each row it touches.
        EXPECT_EQ(entry, c.expected) << c.type << "." << c.field;
    }
}

TEST(DescribeTypes, RecordsShowTheirOwnFields) {
    const TableRun run = DescribeTypes();
    const json talks = FieldEntry(run.table, "L1Statements", "L2_Talk1");
    ASSERT_EQ(talks["kind"], "array");
    // Refers into `talks`, which therefore has to be a named copy that lives to the end of the
    // test.
    const json& record = talks["element"];
    EXPECT_EQ(record["kind"], "record");
    // A record declared inside a component is named after its owner, with a dot between.
    EXPECT_EQ(record["type"], "L1Statements.Talk");
    const json expected = {
        {{"name", "photo"}, {"loadable", true}, {"kind", "asset"}, {"asset", "sprite"}},
        {{"name", "Dialogue"}, {"loadable", true}, {"kind", "text"}},
    };
    EXPECT_EQ(record["fields"], expected);
}

TEST(DescribeTypes, OperationsSayWhetherTheyTakeAnInt) {
    const TableRun run = DescribeTypes();
    struct OpCase {
        const char* type;
        const char* op;
        json takesInt;  // null: not listed
    };
    const std::vector<OpCase> cases = {
        {"GameManager", "InfoOK", false},
        {"GameManager", "SuccessNext", false},
        {"DriveControls", "Throttle", true},
        {"DriveControls", "Steer", true},
        {"GameManager", "NoSuchOperation", nullptr},
    };
    for (const auto& c : cases) {
        // Stays null when no operation has that name, which is what the NoSuchOperation row
        // expects from its nullptr.
        json found;
        for (const auto& op : TypeEntry(run.table, c.type)["ops"])
            if (op["name"] == c.op) found = op["takesInt"];
        EXPECT_EQ(found, c.takesInt) << c.type << "." << c.op;
    }
}

}  // namespace
}  // namespace fd
