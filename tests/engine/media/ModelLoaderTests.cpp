// The model loader on real .glb files: what a good file gives, and a table of damaged or hostile
// files, each refused with a message that names the file and what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/media/ModelLoader.h"
#include "support/Glb.h"

namespace fd::test {
namespace {

// Loads .glb fixtures through LoadModelFile and checks the fields of the resulting model, then
// feeds damaged copies of the rig to LoadModelBytes and checks the refusal text. A damaged copy is
// made in memory: Glb::Parse splits Rig.glb into JSON and a binary chunk, a table entry edits
// them, Bytes() packs them again, and an optional second edit changes the packed bytes. The small
// helpers look up accessors, attributes and animations in the JSON so that an edit lands on the
// right data. The counts and indices in the table belong to Rig.glb, so changing that fixture
// means revisiting them.
ModelLoad LoadFixture(const std::string& name) {
    return LoadModelFile(ModelFixtureDir() / (name + ".glb"));
}

TEST(ModelLoader, ReadsTheRigsMeshesMaterialsNodesSkinAndClips) {
    const ModelLoad load = LoadFixture("Rig");
    // Fatal, unlike the EXPECT checks below: the next line dereferences Value(), so a failed load
    // has to end the test here with its error text.
    ASSERT_TRUE(load.Ok()) << load.Error();
    const ModelData& m = *load.Value();
    EXPECT_EQ(m.name, "Rig");
    ASSERT_EQ(m.nodes.size(), 18u);
    ASSERT_EQ(m.meshes.size(), 1u);
    ASSERT_EQ(m.meshes[0].primitives.size(), 2u);
    const ModelPrimitive& body = m.meshes[0].primitives[0];
    const ModelPrimitive& head = m.meshes[0].primitives[1];
    // 16 * 24 = 384, the vertex count that messages in the hostile table quote.
    EXPECT_EQ(body.positions.size(), 16u * 24u);
    EXPECT_EQ(body.colours.size(), body.positions.size()) << "the body has vertex colours";
    EXPECT_TRUE(head.colours.empty());
    EXPECT_EQ(head.indices.size(), 36u);
    EXPECT_TRUE(body.Skinned());
    EXPECT_NEAR(body.weights[0].x, 0.5f, 1e-6f) << "a blended vertex keeps both weights";
    EXPECT_NEAR(body.weights[0].y, 0.5f, 1e-6f);

    ASSERT_EQ(m.materials.size(), 2u);
    EXPECT_EQ(m.materials[body.material].name, "Clothes");
    EXPECT_NEAR(m.materials[body.material].baseColour.z, 1.0f, 1e-6f);
    const ModelMaterial& skin = m.materials[head.material];
    ASSERT_EQ(skin.texture, 0);
    EXPECT_EQ(m.textures[0].width, 2);
    // At four bytes a texel, 16 bytes are 4 texels, so a width of 2 means 2 rows.
    EXPECT_EQ(m.textures[0].rgba.size(), 16u);
    EXPECT_EQ(m.textures[0].rgba[1], 220) << "the first texel's green, rows from the top";

    const int arm = m.FindNode("UpperArm.L");
    // A negative index means the node was not found, and using it on m.nodes would read outside
    // the vector.
    ASSERT_GE(arm, 0);
    EXPECT_EQ(m.nodes[arm].parent, m.FindNode("Chest"));
    EXPECT_NEAR(m.nodes[arm].translation.x, -0.24f, 1e-6f)
        << "the model's left (+X in the file) is the engine's -X";
    ASSERT_EQ(m.order.size(), m.nodes.size());
    for (std::size_t i = 0; i < m.order.size(); ++i) {
        const int parent = m.nodes[m.order[i]].parent;
        // A root has a negative parent, so nothing has to come before it.
        if (parent < 0) continue;
        // A parent that is missing from the order fails too: find() then gives end(), whose offset
        // is order.size() and so not below i.
        EXPECT_LT(std::find(m.order.begin(), m.order.end(), parent) - m.order.begin(),
                  static_cast<std::ptrdiff_t>(i))
            << "parents come first";
    }

    ASSERT_EQ(m.skins.size(), 1u);
    EXPECT_EQ(m.skins[0].joints.size(), 17u);
    // [0] is the first joint's matrix and [3] its fourth column, which holds the translation; -1
    // in y undoes a bind position 1 m up.
    EXPECT_NEAR(m.skins[0].inverseBind[0][3].y, -1.0f, 1e-6f) << "the hips stand 1 m up";

    ASSERT_EQ(m.animations.size(), 5u);
    const ModelAnimation& walk = m.animations[m.FindAnimation("Walk")];
    EXPECT_FLOAT_EQ(walk.duration, 1.0f);
    EXPECT_TRUE(walk.loop);
    EXPECT_EQ(walk.channels[0].interpolation, ModelInterpolation::Linear);
    EXPECT_EQ(m.animations[m.FindAnimation("Idle")].channels[0].interpolation, ModelInterpolation::Step);
    const ModelAnimation& wave = m.animations[m.FindAnimation("Wave")];
    EXPECT_EQ(wave.channels[0].interpolation, ModelInterpolation::CubicSpline);
    // A cubic spline key in glTF has an in-tangent, a value and an out-tangent, so 6 values are 2
    // keys. The TooFewValuesForTheKeys entry gets its fault by calling such keys LINEAR, which
    // need one value each.
    EXPECT_EQ(wave.channels[0].values.size(), 6u) << "three values a key";
    EXPECT_FALSE(m.animations[m.FindAnimation("Sit")].loop) << "extras \"loop\": false";
}

// The counterpart to the rig: a model without a skin must load with an empty skin list, and two
// primitives of one mesh must keep their separate materials.
TEST(ModelLoader, ReadsAnUnskinnedModelWithTwoPrimitivesUnderAHinge) {
    const ModelLoad load = LoadFixture("Door");
    ASSERT_TRUE(load.Ok()) << load.Error();
    const ModelData& m = *load.Value();
    ASSERT_EQ(m.nodes.size(), 3u);
    EXPECT_EQ(m.meshes[0].primitives.size(), 2u);
    EXPECT_NE(m.meshes[0].primitives[0].material, m.meshes[0].primitives[1].material);
    EXPECT_EQ(m.nodes[m.FindNode("Panel")].parent, m.FindNode("Hinge"));
    EXPECT_TRUE(m.skins.empty());
    EXPECT_FALSE(m.meshes[1].primitives[0].Skinned());
}

// Relies on there being no Nobody.glb among the fixtures. The failure comes back in the result,
// with the file's name in front of the reason.
TEST(ModelLoader, AFileThatIsNotThereIsNamed) {
    const ModelLoad load = LoadFixture("Nobody");
    EXPECT_FALSE(load.Ok());
    EXPECT_NE(load.Error().find("Nobody.glb: cannot be read"), std::string::npos) << load.Error();
}

// ---- damaged and hostile files

/// Where accessor `a`'s first element lies in the binary chunk.
std::size_t Offset(const Glb& g, int a) {
    const auto& acc = g.json["accessors"][static_cast<std::size_t>(a)];
    const auto& view = g.json["bufferViews"][acc["bufferView"].get<std::size_t>()];
    // glTF lets both offsets be left out, which means 0, hence the defaults. The accessor's offset
    // counts from the start of its view, so the two add up.
    return view.value("byteOffset", std::size_t{0}) + acc.value("byteOffset", std::size_t{0});
}
// Gives the accessor index that the rig's first primitive, the body, uses for a semantic. The
// semantic must be present, since a const JSON object cannot gain a missing key.
int Attribute(const Glb& g, const char* semantic) {
    return g.json["meshes"][0]["primitives"][0]["attributes"][semantic].get<int>();
}
// Overwrites four bytes in place, so the chunk keeps its size and other offsets stay valid. The
// caller passes an offset with four bytes left after it.
void PutFloat(Glb& g, std::size_t at, float v) {
    std::memcpy(&g.bin[at], &v, 4);
}
// Returns the index of the animation with this name, or -1. Callers use it on the animations array
// and then pick samplers[0] themselves.
int Sampler(const Glb& g, const char* animation) {
    for (std::size_t i = 0; i < g.json["animations"].size(); ++i)
        if (g.json["animations"][i]["name"] == animation) return static_cast<int>(i);
    return -1;
}

struct Hostile {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::function<void(Glb&)> damage;  // on the rig's JSON and binary chunk
    const char* message;               // part of the refusal
    // Empty unless an entry sets it, so the test checks it before calling.
    std::function<void(std::vector<std::uint8_t>&)> damageBytes = nullptr;  // on the whole file, after
};

// The first three entries edit the packed file because their faults lie in its framing. A .glb has
// a 12-byte header, so bytes 12 to 15 hold the JSON chunk's length with the lowest byte first:
// 0x7f in byte 15 claims at least 0x7f000000 bytes, about 2.1 billion. One byte added at the end
// makes the file longer than its header says.
const Hostile cHostile[] = {
    {"NotBinaryGltf", [](Glb&) {}, "is not a binary glTF file",
     [](std::vector<std::uint8_t>& b) { b[0] = 'x'; }},
    {"LengthInHeaderLies", [](Glb&) {}, "says it is", [](std::vector<std::uint8_t>& b) { b.push_back(0); }},
    {"JsonChunkLongerThanFile", [](Glb&) {}, "JSON chunk of",
     [](std::vector<std::uint8_t>& b) { b[15] = 0x7f; }},
    {"AccessorPastItsView", [](Glb& g) { g.json["accessors"][Attribute(g, "NORMAL")]["count"] = 100000; },
     "reaches past the end of buffer view"},
    {"AccessorOffsetPastItsView",
     [](Glb& g) { g.json["accessors"][Attribute(g, "NORMAL")]["byteOffset"] = 4000000000u; }, "reaches past"},
    {"ViewPastItsBuffer", [](Glb& g) { g.json["bufferViews"][0]["byteLength"] = 40000000; }, "buffer"},
    {"StrideShorterThanAnElement",
     [](Glb& g) {
         // A float VEC3 takes 3 * 4 = 12 bytes, so a stride of 8 is too short. The stride belongs
         // to the view, so the edit goes through NORMAL's accessor to reach it.
         g.json["bufferViews"][g.json["accessors"][Attribute(g, "NORMAL")]["bufferView"].get<int>()]
               ["byteStride"] = 8;
     },
     "is shorter than one element"},
    {"AccessorIndexOutOfRange",
     [](Glb& g) { g.json["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 999; }, "accessor 999"},
    {"TriangleIndexPastTheVertices",
     [](Glb& g) {
         const int idx = g.json["meshes"][0]["primitives"][0]["indices"].get<int>();
         // Fits in 16 bits (at most 65535) but is far above the last vertex, 383. The two-byte
         // write relies on the rig storing 16-bit indices.
         const std::uint16_t big = 60000;
         std::memcpy(&g.bin[Offset(g, idx)], &big, 2);
     },
     "is 60000, past its 384 vertices"},
    {"NotTriangles", [](Glb& g) { g.json["meshes"][0]["primitives"][0]["mode"] = 1; }, "only triangles"},
    {"PositionOfTheWrongType", [](Glb& g) { g.json["accessors"][Attribute(g, "POSITION")]["type"] = "VEC2"; },
     "is VEC2, expected VEC3"},
    {"AttributeCountsDiffer", [](Glb& g) { g.json["accessors"][Attribute(g, "NORMAL")]["count"] = 383; },
     "NORMAL has 383 elements, POSITION has 384"},
    {"NoPosition", [](Glb& g) { g.json["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
     "has no POSITION"},
    {"PositionNotFinite",
     [](Glb& g) {
         // Four bytes past the first position's x is its y.
         PutFloat(g, Offset(g, Attribute(g, "POSITION")) + 4, std::numeric_limits<float>::infinity());
     },
     "is not a finite number"},
    {"NodeCycle", [](Glb& g) { g.json["nodes"][5]["children"] = {1}; }, "cycle"},
    {"NodeWithTwoParents", [](Glb& g) { g.json["nodes"][2]["children"].push_back(12); },
     "is a child of both"},
    {"NodeIsItsOwnChild", [](Glb& g) { g.json["nodes"][3]["children"].push_back(3); }, "its own child"},
    {"NodeMeshOutOfRange", [](Glb& g) { g.json["nodes"][0]["mesh"] = 9; }, "mesh 9"},
    {"JointPastTheSkin",
     [](Glb& g) {
         auto& joints = g.json["skins"][0]["joints"];
         // The vertices keep their joint numbers while the skin shrinks from 17 joints to 10, so
         // numbers from 10 up point past it. The copy goes through a separate vector because the
         // result replaces the array being read.
         joints = nlohmann::json(std::vector<int>(joints.begin(), joints.begin() + 10));
     },
     "and skin 0 has 10"},
    {"TooManyJoints",
     [](Glb& g) {
         std::vector<int> joints;
         // Repeats nodes 1 to 17 four times (4 * 17 = 68), so each index is within the rig's 18
         // nodes and the count is what gets refused.
         for (int i = 0; i < 68; ++i) joints.push_back(1 + i % 17);
         g.json["skins"][0]["joints"] = joints;
     },
     "68 joints (at most 64)"},
    {"WeightsAddUpToNothing",
     [](Glb& g) {
         const std::size_t at = Offset(g, Attribute(g, "WEIGHTS_0"));
         // Clears the four floats at bytes 0, 4, 8 and 12, the first vertex's weights.
         // NegativeWeight writes at byte 16, the start of the next vertex.
         for (int c = 0; c < 4; ++c) PutFloat(g, at + 4 * static_cast<std::size_t>(c), 0.0f);
     },
     "the weights of vertex 0 add up to 0"},
    {"NegativeWeight", [](Glb& g) { PutFloat(g, Offset(g, Attribute(g, "WEIGHTS_0")) + 16, -1.0f); },
     "vertex 1 has a negative weight"},
    {"TooFewInverseBindMatrices",
     [](Glb& g) { g.json["accessors"][g.json["skins"][0]["inverseBindMatrices"].get<int>()]["count"] = 5; },
     "5 matrices for 17 joints"},
    {"KeyTimesGoBack",
     [](Glb& g) {
         const int input = g.json["animations"][Sampler(g, "Walk")]["samplers"][0]["input"].get<int>();
         // Byte 8 is the third key's time. The case needs the second key to be at 0.25 s or later.
         PutFloat(g, Offset(g, input) + 8, 0.25f);
     },
     "does not come after the one before"},
    {"TooFewValuesForTheKeys",
     [](Glb& g) { g.json["animations"][Sampler(g, "Wave")]["samplers"][0]["interpolation"] = "LINEAR"; },
     "has 6 values for 2 keys"},
    {"UnknownInterpolation",
     [](Glb& g) { g.json["animations"][0]["samplers"][0]["interpolation"] = "SMOOTH"; }, "'SMOOTH'"},
    {"ChannelNodeOutOfRange", [](Glb& g) { g.json["animations"][0]["channels"][0]["target"]["node"] = 99; },
     "node 99"},
    {"OutsideFile",
     [](Glb& g) {
         // No view refers to the added buffer: its presence alone must be enough for a refusal.
         g.json["buffers"].push_back({{"uri", "../../../etc/passwd"}, {"byteLength", 10}});
     },
     "outside file"},
    {"HugeTexture",
     [](Glb& g) {
         // A picture header that claims 4000 x 4000 pixels: refused before anything is decoded.
         const std::uint8_t header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                        13,   'I',  'H', 'D', 'R',  0,    0,    0x0f, 0xa0, 0, 0,
                                        0x0f, 0xa0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
         while (g.bin.size() % 4) g.bin.push_back(0);
         // Taken after the padding and before the insert, so it is the aligned start of the
         // picture.
         const std::size_t at = g.bin.size();
         g.bin.insert(g.bin.end(), std::begin(header), std::end(header));
         // Rounds the size up to a multiple of 4. The header is 33 bytes, which leaves a remainder
         // of 1, so (4 - 1) % 4 = 3 is added; the outer % 4 keeps a size that already fits from
         // growing by 4.
         g.json["buffers"][0]["byteLength"] = g.bin.size() + (4 - g.bin.size() % 4) % 4;
         g.json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", sizeof header}});
         // The view pushed just above is the last one, so this must come after the push.
         g.json["images"][0]["bufferView"] = g.json["bufferViews"].size() - 1;
     },
     "4000 x 4000 pixels (at most 2048"},
};

class HostileModel : public testing::TestWithParam<Hostile> {};

TEST_P(HostileModel, IsRefusedWithAMessageNamingTheFileAndTheFault) {
    const Hostile& h = GetParam();
    // Parsed afresh for each case, so one entry's damage cannot carry over into the next.
    Glb g = Glb::Parse(ReadBytes(ModelFixtureDir() / "Rig.glb"));
    h.damage(g);
    std::vector<std::uint8_t> bytes = g.Bytes();
    if (h.damageBytes) h.damageBytes(bytes);
    const ModelLoad load = LoadModelBytes(bytes, "models/Hostile.glb");
    EXPECT_FALSE(load.Ok());
    // With position 0, rfind can match at the start alone, so the message has to begin with the
    // name passed to LoadModelBytes.
    EXPECT_EQ(load.Error().rfind("models/Hostile.glb: ", 0), 0u) << load.Error();
    EXPECT_NE(load.Error().find(h.message), std::string::npos) << load.Error();
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileModel, testing::ValuesIn(cHostile),
                         [](const testing::TestParamInfo<Hostile>& i) { return std::string(i.param.name); });

TEST(ModelLoader, TheUndamagedRigPassesThroughTheSameRoundTrip) {
    // The table above damages a re-packed copy; the copy itself must load.
    const Glb g = Glb::Parse(ReadBytes(ModelFixtureDir() / "Rig.glb"));
    const ModelLoad load = LoadModelBytes(g.Bytes(), "Rig.glb");
    EXPECT_TRUE(load.Ok()) << load.Error();
}

}  // namespace
}  // namespace fd::test
