// The only place that sees the glTF library's types: it parses, and everything it hands back is
// checked here (indices, accessor ranges, counts, numbers) before a byte of it is read, because the
// library itself trusts the file.
//
// Sections: 1. file access refused, images decoded under limits  2. accessors  3. the parts of a model
//           4. the whole file
#include "engine/media/ModelLoader.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <glm/gtx/matrix_decompose.hpp>
#include <limits>

namespace fd {

namespace {

// ---------------------------------------------------------------- 1. files and images

// A model is one file: tinygltf's own file callbacks would follow a URI anywhere on the disk (and
// expand it as a shell word), so every outside read is refused.
bool AnyFileExists(const std::string&, void*) {
    return true;  // so that the read below is tried, and refused with the reason
}
// Fills the parser's slot for path expansion. The text comes back untouched, so the refusal quotes
// the path just as the model spells it.
std::string PathAsGiven(const std::string& path, void*) {
    return path;
}
bool NoReadFile(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    // The message is appended, since the parser may have written others before it. LoadModelBytes
    // later turns the line ends into semicolons.
    if (err)
        *err += "refers to the outside file '" + path + "', and a model is read from its own file only\n";
    return false;
}
bool NoWriteFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written\n";
    return false;
}

/// Decodes an image inside the file, after its header says it is of a size worth decoding.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    // Returning false from here lets each check below end in one statement. The line end keeps the
    // messages of several images apart.
    const auto fail = [&](const std::string& why) {
        if (err) *err += "image " + std::to_string(index) + ": " + why + "\n";
        return false;
    };
    if (!bytes || size <= 0) return fail("has no bytes");
    int w = 0, h = 0, channels = 0;
    // This reads the header alone, so the size is known before memory is set aside for pixels; a
    // few compressed bytes can stand for a very large picture.
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) return fail("is not a PNG or JPEG picture");
    if (w <= 0 || h <= 0 || w > ModelLimits::cMaxTextureSide || h > ModelLimits::cMaxTextureSide)
        return fail("is " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
                    std::to_string(ModelLimits::cMaxTextureSide) + " a side)");
    // The final 4 asks for RGBA whatever the file holds. `channels` still receives the file's own
    // count, 3 for a plain JPEG, which is why the component count below is written as 4 and not
    // taken from it.
    unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!pixels) return fail(std::string("could not be decoded: ") + stbi_failure_reason());
    // Builder::Textures tests these fields again and refuses an image that does not have 4
    // components, 8 bits and width * height * 4 bytes.
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // The casts come before the multiplication so that it is done in size_t, not int. A 2 x 3
    // picture copies 24 bytes.
    image->image.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The decoder's buffer is released here, after the copy; the returns above leave before there
    // is a buffer to release.
    stbi_image_free(pixels);
    return true;
}

// ---------------------------------------------------------------- 2. accessors

int ComponentBytes(int componentType) {
    // 0 marks a component type that is not handled. Reader::Access refuses it, so the sizes and
    // strides worked out later cannot be 0.
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Matrix types other than MAT4 fall through to 0, which Reader::Access refuses as unknown.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        default:
            return 0;
    }
}

// The way back from ComponentCount, used to word error messages.
const char* TypeName(int components) {
    switch (components) {
        case 1:
            return "SCALAR";
        case 2:
            return "VEC2";
        case 3:
            return "VEC3";
        case 4:
            return "VEC4";
        case 16:
            return "MAT4";
        default:
            return "?";
    }
}

/// An accessor whose every element has been found inside its buffer: element i starts at
/// base + i * stride and is `components` values of `componentType`.
struct View {
    // Points into the parsed model's buffer and owns nothing, so a View must not outlive the
    // tinygltf::Model it was read from.
    const std::uint8_t* base = nullptr;
    // Bytes from one element to the next. It is larger than an element when several attributes are
    // interleaved.
    std::size_t stride = 0;
    // May be 0; Access lets an empty accessor through and the caller decides whether that is an
    // error.
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    // Starts as the accessor's own flag. Builder overwrites it where the use of the data settles
    // how integers are read.
    bool normalized = false;

    /// Value `c` of element `i`; normalised integers become 0..1 (or -1..1), others their value.
    float Float(std::size_t i, int c) const {
        // With float components and a stride of 12, value 1 of element 2 lies 2 * 12 + 4 = 28
        // bytes after the base. Nothing is checked here: the caller keeps i below `count` and c
        // below `components`.
        const std::uint8_t* p =
            base + i * stride + static_cast<std::size_t>(c * ComponentBytes(componentType));
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied rather than read through a cast pointer, because the offset in the buffer
                // need not suit the alignment of a float.
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<std::int8_t>(*p);
                // Signed bytes reach one further down than up: -128 / 127 is about -1.008, and the
                // max brings it back to -1.
                return normalized ? std::max(static_cast<float>(v) / 127.0f, -1.0f) : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? static_cast<float>(v) / 65535.0f : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p, 2);
                // The same clamp as for bytes: -32768 / 32767 falls just below -1.
                return normalized ? std::max(static_cast<float>(v) / 32767.0f, -1.0f) : static_cast<float>(v);
            }
            default:
                // 32-bit integers end here as 0. The uses that read through Float do not list that
                // type in their Want, so Access has turned it away before.
                return 0.0f;
        }
    }
    /// Value `c` of element `i` of an unsigned integer accessor.
    std::uint32_t Unsigned(std::size_t i, int c) const {
        const std::uint8_t* p =
            base + i * stride + static_cast<std::size_t>(c * ComponentBytes(componentType));
        // Signed and float components would give 0. Joints and indices, which are read this way,
        // admit unsigned types alone in their Want.
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            default:
                return 0;
        }
    }
};

/// What an accessor may be where it is used: its element type and the component types allowed.
struct Want {
    // Access accepts a match with any entry, and lists the entries in this order in its message,
    // such as "VEC3 or VEC4".
    std::vector<int> components;      // e.g. {3} or {3, 4}
    std::vector<int> componentTypes;  // TINYGLTF_COMPONENT_TYPE_*
};

// Turns accessor indices into checked Views and keeps the error text for itself and for Builder.
// It holds references to the parsed model and to the caller's string, so both must outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& m, std::string& error) : mModel(m), mError(error) {}

    // The first message is kept and later ones are dropped, so the reported cause is the earliest.
    // The result is false each time, which lets a check be written as "return Fail(...)". Inside
    // the class this name hides the free Fail that makes a failed result.
    bool Fail(const std::string& message) {
        if (mError.empty()) mError = message;
        return false;
    }

    /// Finds accessor `index` (used as `what`) inside its buffer, of the kind `want` allows.
    bool Access(int index, const std::string& what, const Want& want, View& out) {
        const auto& accessors = mModel.accessors;
        if (index < 0 || static_cast<std::size_t>(index) >= accessors.size())
            return Fail(what + " names accessor " + std::to_string(index) + ", and the file has " +
                        std::to_string(accessors.size()));
        const tinygltf::Accessor& a = accessors[static_cast<std::size_t>(index)];
        const std::string name = "accessor " + std::to_string(index) + " (" + what + ")";
        // A sparse accessor replaces some elements from a separate list, which one base and one
        // stride cannot describe.
        if (a.sparse.isSparse) return Fail(name + " is sparse, which models here may not be");
        const int components = ComponentCount(a.type);
        const int bytes = ComponentBytes(a.componentType);
        if (components == 0 || bytes == 0) return Fail(name + " has an unknown type or component type");
        // The element type is matched by its number of components, so {3, 4} accepts VEC3 and
        // VEC4.
        if (std::find(want.components.begin(), want.components.end(), components) == want.components.end()) {
            std::string allowed;
            for (int c : want.components) allowed += std::string(allowed.empty() ? "" : " or ") + TypeName(c);
            return Fail(name + " is " + TypeName(components) + ", expected " + allowed);
        }
        if (std::find(want.componentTypes.begin(), want.componentTypes.end(), a.componentType) ==
            want.componentTypes.end())
            return Fail(name + " has component type " + std::to_string(a.componentType) +
                        ", which this use does not take");
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= mModel.bufferViews.size())
            return Fail(name + " names buffer view " + std::to_string(a.bufferView) + ", and the file has " +
                        std::to_string(mModel.bufferViews.size()));
        const tinygltf::BufferView& bv = mModel.bufferViews[static_cast<std::size_t>(a.bufferView)];
        const std::string viewName = "buffer view " + std::to_string(a.bufferView);
        if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= mModel.buffers.size())
            return Fail(viewName + " names buffer " + std::to_string(bv.buffer) + ", and the file has " +
                        std::to_string(mModel.buffers.size()));
        const std::vector<unsigned char>& data = mModel.buffers[static_cast<std::size_t>(bv.buffer)].data;
        // Written as a subtraction so that no sum can wrap round. The first test makes size -
        // offset valid for the second: with 100 bytes, offset 90 and length 20, 20 exceeds the 10
        // left and the view is refused.
        if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset)
            return Fail(viewName + " (offset " + std::to_string(bv.byteOffset) + ", length " +
                        std::to_string(bv.byteLength) + ") reaches past the end of buffer " +
                        std::to_string(bv.buffer) + " (" + std::to_string(data.size()) + " bytes)");
        const std::size_t element = static_cast<std::size_t>(components) * static_cast<std::size_t>(bytes);
        // A stride of 0 means tightly packed, so a VEC3 of floats steps by its own 12 bytes.
        const std::size_t stride = bv.byteStride == 0 ? element : bv.byteStride;
        // Refusing a short stride also keeps the divisor in the range test below above 0.
        if (stride < element)
            return Fail(name + ": the stride of " + viewName + " (" + std::to_string(stride) +
                        " bytes) is shorter than one element (" + std::to_string(element) + " bytes)");
        // An empty accessor skips the range test, where count - 1 would wrap round to a huge
        // number.
        if (a.count > 0) {
            // The last element must end inside the view: offset + stride * (count - 1) + element.
            const std::size_t room = bv.byteLength;
            // Each term makes the subtraction in the next one valid, and dividing avoids an
            // overflowing product. With room 100, offset 4, element 12 and stride 16, (100 - 4 -
            // 12) / 16 is 5, so 6 elements fit: the last starts at 84 and ends at 96.
            const bool fits = a.byteOffset <= room && element <= room - a.byteOffset &&
                              a.count - 1 <= (room - a.byteOffset - element) / stride;
            if (!fits)
                return Fail(name + " (offset " + std::to_string(a.byteOffset) + ", " +
                            std::to_string(a.count) + " elements, stride " + std::to_string(stride) +
                            ") reaches past the end of " + viewName + " (" + std::to_string(room) +
                            " bytes)");
        }
        // The View is filled in after the last check, so a refused accessor leaves `out` as it
        // was.
        out.base = data.data() + bv.byteOffset + a.byteOffset;
        out.stride = stride;
        out.count = a.count;
        out.componentType = a.componentType;
        out.components = components;
        out.normalized = a.normalized;
        return true;
    }

    /// Every float of the view must be finite.
    bool Finite(const View& v, const std::string& what) {
        // Integers have no infinity or NaN, so there is nothing to look for. Call this after
        // Access has succeeded, since it reads each element.
        if (v.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) return true;
        for (std::size_t i = 0; i < v.count; ++i)
            for (int c = 0; c < v.components; ++c)
                if (!std::isfinite(v.Float(i, c)))
                    return Fail(what + ": element " + std::to_string(i) + " is not a finite number");
        return true;
    }

private:
    const tinygltf::Model& mModel;
    // The caller's string, empty until something fails; Fail relies on that to recognise the first
    // message.
    std::string& mError;
};

// Short names for the component types, so that the Want lists below fit on a line.
constexpr int cFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr int cUByte = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
constexpr int cUShort = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
constexpr int cUInt = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
constexpr int cByte = TINYGLTF_COMPONENT_TYPE_BYTE;
constexpr int cShort = TINYGLTF_COMPONENT_TYPE_SHORT;

// ---------------------------------------------------------------- 3. the parts

// Mirrors X: glTF's right-handed space into the engine's left-handed one.
glm::vec3 MirrorX(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}
glm::quat MirrorX(glm::quat q) {
    // glm's constructor takes w first. Mirroring X leaves a turn about the X axis as it is and
    // reverses turns about Y and Z, hence the two signs.
    return {q.w, q.x, -q.y, -q.z};
}
glm::mat4 MirrorX(glm::mat4 m) {
    // This is the mirror applied on both sides of the matrix. An entry in row 0 or column 0
    // changes sign, while m[0][0] lies in both, changes twice and so stays. The X of the
    // translation, m[3][0], is flipped as MirrorX does for a point.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if ((c == 0) != (r == 0)) m[c][r] = -m[c][r];
    return m;
}

// Gives "mesh 2 'Body'", or just "mesh 2" when the name is empty, so that the error messages name
// parts in one style.
std::string Named(const char* kind, std::size_t index, const std::string& name) {
    return std::string(kind) + " " + std::to_string(index) + (name.empty() ? "" : " '" + name + "'");
}

// The limit matters as well as the finiteness: 1e300 is a finite double but does not fit a float,
// and the values are cast to float afterwards. An empty list passes, so callers check the number
// of values separately.
bool AllFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double d) {
        return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
    });
}

// Copies the parsed file into a ModelData, stage by stage, and stops at the first thing it
// refuses. What was filled in until then stays in the output, so after a failure the caller must
// throw that output away.
class Builder {
public:
    Builder(const tinygltf::Model& m, ModelData& out, std::string& error)
        : mIn(m), mOut(out), mRead(m, error) {}

    bool Build() {
        // The order is needed. Materials looks up finished textures, meshes look up materials,
        // nodes look up meshes, skins look up nodes, and SkinnedMeshes compares nodes, meshes and
        // skins. The && stops at the first false, so a stage can rely on the ones before it.
        return Textures() && Materials() && Meshes() && Nodes() && Skins() && SkinnedMeshes() && Animations();
    }

private:
    // Goes through the Reader so that both classes share one message and the first one wins.
    bool Fail(const std::string& message) { return mRead.Fail(message); }

    bool Textures() {
        // One texture is written for each one read, in the same order, so the indices in materials
        // stay right without a table. Two textures that name the same image each get a copy of its
        // pixels.
        for (std::size_t t = 0; t < mIn.textures.size(); ++t) {
            const int source = mIn.textures[t].source;
            if (source < 0 || static_cast<std::size_t>(source) >= mIn.images.size())
                return Fail(Named("texture", t, mIn.textures[t].name) + " names image " +
                            std::to_string(source) + ", and the file has " +
                            std::to_string(mIn.images.size()));
            const tinygltf::Image& image = mIn.images[static_cast<std::size_t>(source)];
            // Negative sizes are raised to 0 before the cast, which would otherwise make them
            // enormous.
            const std::size_t want = static_cast<std::size_t>(std::max(image.width, 0)) *
                                     static_cast<std::size_t>(std::max(image.height, 0)) * 4;
            // Catches an image that DecodeImage did not fill in, and makes sure the pixel array is
            // as long as its width and height say.
            if (image.width <= 0 || image.height <= 0 || image.component != 4 || image.bits != 8 ||
                image.image.size() != want)
                return Fail(Named("image", static_cast<std::size_t>(source), image.name) +
                            " holds no decoded picture");
            ModelTexture texture;
            texture.width = image.width;
            texture.height = image.height;
            texture.rgba.assign(image.image.begin(), image.image.end());
            mOut.textures.push_back(std::move(texture));
        }
        return true;
    }

    // Keeps the name, the base colour and the base colour texture; other surface settings in the
    // file are not carried over.
    bool Materials() {
        for (std::size_t i = 0; i < mIn.materials.size(); ++i) {
            const tinygltf::Material& in = mIn.materials[i];
            const std::string name = Named("material", i, in.name);
            ModelMaterial m;
            m.name = in.name;
            const auto& factor = in.pbrMetallicRoughness.baseColorFactor;
            // The count is tested first because the lines below read four entries by index.
            if (factor.size() != 4 || !AllFinite(factor))
                return Fail(name + ": its base colour is not four finite numbers");
            m.baseColour = glm::vec4(static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                                     static_cast<float>(factor[2]), static_cast<float>(factor[3]));
            const int texture = in.pbrMetallicRoughness.baseColorTexture.index;
            // A negative index means no texture and leaves the field at -1.
            if (texture >= 0) {
                if (static_cast<std::size_t>(texture) >= mOut.textures.size())
                    return Fail(name + " names texture " + std::to_string(texture) + ", and the file has " +
                                std::to_string(mOut.textures.size()));
                m.texture = texture;
            }
            mOut.materials.push_back(std::move(m));
        }
        return true;
    }

    // An absent attribute is no error: the result is true with `present` false, and the caller
    // decides whether it can do without. False means that a message has been set. Pass the largest
    // size_t as `count` when there is no vertex count to compare with yet.
    bool Attribute(const tinygltf::Primitive& p, const char* semantic, const std::string& where,
                   const Want& want, std::size_t count, View& view, bool& present) {
        auto it = p.attributes.find(semantic);
        present = it != p.attributes.end();
        if (!present) return true;
        const std::string what = where + " " + semantic;
        // Access must come first, because Finite reads through the view that it fills in.
        if (!mRead.Access(it->second, what, want, view) || !mRead.Finite(view, what)) return false;
        if (count != std::numeric_limits<std::size_t>::max() && view.count != count)
            return Fail(what + " has " + std::to_string(view.count) + " elements, POSITION has " +
                        std::to_string(count));
        return true;
    }

    bool Primitive(const tinygltf::Primitive& p, const std::string& where, ModelPrimitive& out) {
        // -1 is the library's value for a mode that was not set, and triangles are the glTF
        // default.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
            return Fail(where + " is drawn in mode " + std::to_string(p.mode) +
                        "; only triangles (4) are drawn");
        View v;
        bool has = false;
        // Positions are read first because they fix the vertex count that each later attribute has
        // to match.
        if (!Attribute(p, "POSITION", where, {{3}, {cFloat}}, std::numeric_limits<std::size_t>::max(), v,
                       has))
            return false;
        if (!has) return Fail(where + " has no POSITION");
        const std::size_t n = v.count;
        if (n == 0) return Fail(where + " has no vertices");
        out.positions.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            out.positions[i] = MirrorX({v.Float(i, 0), v.Float(i, 1), v.Float(i, 2)});

        // The same View is used again for the next attributes. When one is absent it still
        // describes the one before, so read it under `has` alone.
        if (!Attribute(p, "NORMAL", where, {{3}, {cFloat}}, n, v, has)) return false;
        if (has) {
            out.normals.resize(n);
            for (std::size_t i = 0; i < n; ++i)
                out.normals[i] = MirrorX({v.Float(i, 0), v.Float(i, 1), v.Float(i, 2)});
        }
        if (!Attribute(p, "TEXCOORD_0", where, {{2}, {cFloat, cUByte, cUShort}}, n, v, has)) return false;
        if (has) {
            // Integer texture coordinates stand for fractions whatever the accessor's flag says: a
            // byte of 255 must read as 1, not 255.
            v.normalized = v.componentType != cFloat;
            out.uvs.resize(n);
            for (std::size_t i = 0; i < n; ++i) out.uvs[i] = {v.Float(i, 0), v.Float(i, 1)};
        }
        if (!Attribute(p, "COLOR_0", where, {{3, 4}, {cFloat, cUByte, cUShort}}, n, v, has)) return false;
        if (has) {
            v.normalized = v.componentType != cFloat;
            out.colours.resize(n);
            // Colours with three components get an alpha of 1; asking the view for a fourth would
            // read beyond the element.
            for (std::size_t i = 0; i < n; ++i)
                out.colours[i] = {v.Float(i, 0), v.Float(i, 1), v.Float(i, 2),
                                  v.components == 4 ? v.Float(i, 3) : 1.0f};
        }
        View joints, weights;
        bool hasJoints = false, hasWeights = false;
        if (!Attribute(p, "JOINTS_0", where, {{4}, {cUByte, cUShort}}, n, joints, hasJoints)) return false;
        if (!Attribute(p, "WEIGHTS_0", where, {{4}, {cFloat, cUByte, cUShort}}, n, weights, hasWeights))
            return false;
        // Joint numbers mean nothing without weights, and ModelPrimitive promises both or neither.
        if (hasJoints != hasWeights)
            return Fail(where + " has JOINTS_0 without WEIGHTS_0 or the other way round");
        if (hasJoints) {
            // As for uvs: integer weights are read as fractions.
            weights.normalized = weights.componentType != cFloat;
            out.joints.resize(n);
            out.weights.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                glm::vec4 w{weights.Float(i, 0), weights.Float(i, 1), weights.Float(i, 2),
                            weights.Float(i, 3)};
                // Tested one by one, because a sum can hide a negative: 1.5 and -0.5 add up to 1.
                if (w.x < 0 || w.y < 0 || w.z < 0 || w.w < 0)
                    return Fail(where + " WEIGHTS_0: vertex " + std::to_string(i) + " has a negative weight");
                const float sum = w.x + w.y + w.z + w.w;
                // Keeps the division below away from 0.
                if (!(sum > 1e-6f))
                    return Fail(where + " WEIGHTS_0: the weights of vertex " + std::to_string(i) +
                                " add up to 0");
                // Scales the weights to the sum of 1 that ModelPrimitive promises: four weights of
                // 0.5 add up to 2 and become 0.25 each.
                out.weights[i] = w / sum;
                // The cast to 16 bits loses nothing, since joints are accepted as bytes or shorts.
                // Whether the skin has that many joints is tested in SkinnedMeshes, as no skin has
                // been built yet.
                for (int c = 0; c < 4; ++c)
                    out.joints[i][c] = static_cast<std::uint16_t>(joints.Unsigned(i, c));
            }
        }

        // Whichever branch is taken, the primitive ends up with an index list, so users of the
        // model have one kind of triangle to handle.
        if (p.indices >= 0) {
            View idx;
            if (!mRead.Access(p.indices, where + " indices", {{1}, {cUByte, cUShort, cUInt}}, idx))
                return false;
            // Whole triangles are needed here because the swap below works in steps of three and
            // would leave a remainder unturned.
            if (idx.count % 3 != 0)
                return Fail(where + " has " + std::to_string(idx.count) +
                            " indices, not a whole number of triangles");
            out.indices.resize(idx.count);
            for (std::size_t i = 0; i < idx.count; ++i) {
                const std::uint32_t k = idx.Unsigned(i, 0);
                // After this, an index can be used on any vertex array of the primitive that is
                // not empty, since those all have n entries.
                if (k >= n)
                    return Fail(where + " index " + std::to_string(i) + " is " + std::to_string(k) +
                                ", past its " + std::to_string(n) + " vertices");
                out.indices[i] = k;
            }
        } else {
            if (n % 3 != 0)
                return Fail(where + " has " + std::to_string(n) +
                            " vertices and no indices: not whole triangles");
            out.indices.resize(n);
            // Without indices, each three vertices in a row form a triangle, so the list is just
            // 0, 1, 2 and so on.
            for (std::size_t i = 0; i < n; ++i) out.indices[i] = static_cast<std::uint32_t>(i);
        }
        // Mirroring turns the winding round; swapping two corners keeps fronts in front.
        for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3)
            std::swap(out.indices[i + 1], out.indices[i + 2]);

        // A primitive without a material has -1 here, passes the test and keeps that value.
        if (p.material >= 0 && static_cast<std::size_t>(p.material) >= mOut.materials.size())
            return Fail(where + " names material " + std::to_string(p.material) + ", and the file has " +
                        std::to_string(mOut.materials.size()));
        out.material = p.material;
        return true;
    }

    bool Meshes() {
        for (std::size_t m = 0; m < mIn.meshes.size(); ++m) {
            const tinygltf::Mesh& in = mIn.meshes[m];
            ModelMesh mesh;
            mesh.name = in.name;
            // A mesh with nothing to draw is refused, so a mesh that is kept has at least one
            // primitive.
            if (in.primitives.empty()) return Fail(Named("mesh", m, in.name) + " has no primitives");
            for (std::size_t p = 0; p < in.primitives.size(); ++p) {
                ModelPrimitive prim;
                // The location text, such as "mesh 0 'Body' primitive 1", begins each message
                // about this primitive.
                if (!Primitive(in.primitives[p],
                               Named("mesh", m, in.name) + " primitive " + std::to_string(p), prim))
                    return false;
                mesh.primitives.push_back(std::move(prim));
            }
            mOut.meshes.push_back(std::move(mesh));
        }
        return true;
    }

    // Works in two passes: the first copies poses and links each child to its parent, the second
    // uses the links to write an order with parents first and to find cycles.
    bool Nodes() {
        const std::size_t count = mIn.nodes.size();
        if (count > static_cast<std::size_t>(ModelLimits::cMaxNodes))
            return Fail("the file has " + std::to_string(count) + " nodes (at most " +
                        std::to_string(ModelLimits::cMaxNodes) + ")");
        // The array gets its full size before the loop. A child can then be linked before its own
        // turn comes, and the references held below are not moved by growth.
        mOut.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const tinygltf::Node& in = mIn.nodes[i];
            ModelNode& node = mOut.nodes[i];
            const std::string name = Named("node", i, in.name);
            node.name = in.name;
            if (in.mesh >= 0 && static_cast<std::size_t>(in.mesh) >= mOut.meshes.size())
                return Fail(name + " names mesh " + std::to_string(in.mesh) + ", and the file has " +
                            std::to_string(mOut.meshes.size()));
            // Compared with the input's skins, because the output has none yet: Skins needs the
            // finished nodes and runs later. It adds one skin for each one read, so the index
            // holds.
            if (in.skin >= 0 && static_cast<std::size_t>(in.skin) >= mIn.skins.size())
                return Fail(name + " names skin " + std::to_string(in.skin) + ", and the file has " +
                            std::to_string(mIn.skins.size()));
            // SkinnedMeshes uses the mesh index of each skinned node without testing it again, so
            // this check has to stay.
            if (in.skin >= 0 && in.mesh < 0) return Fail(name + " has a skin and no mesh");
            node.mesh = in.mesh;
            node.skin = in.skin;
            if (!AllFinite(in.matrix) || !AllFinite(in.translation) || !AllFinite(in.rotation) ||
                !AllFinite(in.scale))
                return Fail(name + ": its pose holds a number that is not finite");
            // When a matrix is given it decides the whole pose, and the separate translation,
            // rotation and scale are not looked at.
            if (!in.matrix.empty()) {
                if (in.matrix.size() != 16) return Fail(name + ": its matrix is not 16 numbers");
                glm::mat4 m;
                // Both sides store columns one after the other, so number 13 goes to m[3][1], the
                // Y of the translation.
                for (int k = 0; k < 16; ++k)
                    m[k / 4][k % 4] = static_cast<float>(in.matrix[static_cast<std::size_t>(k)]);
                glm::vec3 skew;
                glm::vec4 perspective;
                glm::quat rotation;
                // Mirrored first and taken apart afterwards, so the parts come out in the engine's
                // space and need no sign changes of their own.
                if (!glm::decompose(MirrorX(m), node.scale, rotation, node.translation, skew, perspective))
                    return Fail(name + ": its matrix is not a translation, rotation and scale");
                node.rotation = glm::normalize(rotation);
            } else {
                if (!in.translation.empty()) {
                    if (in.translation.size() != 3) return Fail(name + ": its translation is not 3 numbers");
                    node.translation = MirrorX(glm::vec3(static_cast<float>(in.translation[0]),
                                                         static_cast<float>(in.translation[1]),
                                                         static_cast<float>(in.translation[2])));
                }
                if (!in.rotation.empty()) {
                    if (in.rotation.size() != 4) return Fail(name + ": its rotation is not 4 numbers");
                    // The file stores x, y, z, w, while glm's constructor takes w first.
                    const glm::quat q(static_cast<float>(in.rotation[3]), static_cast<float>(in.rotation[0]),
                                      static_cast<float>(in.rotation[1]), static_cast<float>(in.rotation[2]));
                    // A quaternion of zero length has no direction to normalise, and dividing by
                    // its length would give values that are not numbers.
                    if (!(glm::length(q) > 1e-6f)) return Fail(name + ": its rotation is zero");
                    node.rotation = MirrorX(glm::normalize(q));
                }
                if (!in.scale.empty()) {
                    if (in.scale.size() != 3) return Fail(name + ": its scale is not 3 numbers");
                    // Not mirrored: flipping the X axis does not change how much something is
                    // stretched along it.
                    node.scale = glm::vec3(static_cast<float>(in.scale[0]), static_cast<float>(in.scale[1]),
                                           static_cast<float>(in.scale[2]));
                }
            }
            // Children are linked here and nowhere else; a node that no one names keeps the parent
            // -1 and counts as a root.
            for (int child : in.children) {
                if (child < 0 || static_cast<std::size_t>(child) >= count)
                    return Fail(name + " has child " + std::to_string(child) + ", and the file has " +
                                std::to_string(count) + " nodes");
                ModelNode& c = mOut.nodes[static_cast<std::size_t>(child)];
                if (static_cast<std::size_t>(child) == i) return Fail(name + " is its own child");
                // A parent already set means a second claim on the node. This also catches a node
                // that lists the same child twice.
                if (c.parent >= 0)
                    return Fail("node " + std::to_string(child) + " is a child of both node " +
                                std::to_string(c.parent) + " and node " + std::to_string(i));
                c.parent = static_cast<int>(i);
                node.children.push_back(child);
            }
        }
        // Parents before children: from each root down. A node never reached hangs in a cycle.
        std::vector<int> stack;
        // Roots are pushed from last to first, so the stack hands back the lowest index first.
        // Testing before the decrement lets the unsigned counter stop at 0.
        for (std::size_t i = count; i-- > 0;)
            if (mOut.nodes[i].parent < 0) stack.push_back(static_cast<int>(i));
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            mOut.order.push_back(at);
            const auto& children = mOut.nodes[static_cast<std::size_t>(at)].children;
            // Pushed in reverse for the same reason. With node 0 over 1 and 2, and 1 over 3, the
            // order becomes 0, 1, 3, 2.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
        }
        // With at most one parent for each node, none can be visited twice, so an equal count
        // means that all were reached. Nodes in a cycle each have a parent, so no root leads to
        // them.
        if (mOut.order.size() != count) {
            std::vector<bool> reached(count, false);
            for (int i : mOut.order) reached[static_cast<std::size_t>(i)] = true;
            // The search ends inside the array, because the counts differ and so at least one
            // entry is false.
            std::size_t first = 0;
            while (reached[first]) ++first;
            return Fail("node " + std::to_string(first) + " is part of a cycle of nodes (no root above it)");
        }
        return true;
    }

    bool Skins() {
        for (std::size_t s = 0; s < mIn.skins.size(); ++s) {
            const tinygltf::Skin& in = mIn.skins[s];
            const std::string name = Named("skin", s, in.name);
            ModelSkin skin;
            skin.name = in.name;
            if (in.joints.empty()) return Fail(name + " has no joints");
            // The limit is tested before the loop below, which counts through the whole list for
            // each joint and so stays small.
            if (in.joints.size() > static_cast<std::size_t>(ModelSkin::cMaxJoints))
                return Fail(name + " has " + std::to_string(in.joints.size()) + " joints (at most " +
                            std::to_string(ModelSkin::cMaxJoints) + ")");
            for (int j : in.joints) {
                if (j < 0 || static_cast<std::size_t>(j) >= mOut.nodes.size())
                    return Fail(name + " has joint node " + std::to_string(j) + ", and the file has " +
                                std::to_string(mOut.nodes.size()) + " nodes");
                // Reports a repeated joint at its first appearance, since the count covers the
                // whole list.
                if (std::count(in.joints.begin(), in.joints.end(), j) > 1)
                    return Fail(name + " names node " + std::to_string(j) + " as a joint twice");
                skin.joints.push_back(j);
            }
            // A skin without matrices keeps the identity for each joint, which is the glTF
            // default.
            skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
            if (in.inverseBindMatrices >= 0) {
                View v;
                const std::string what = name + " inverse bind matrices";
                if (!mRead.Access(in.inverseBindMatrices, what, {{16}, {cFloat}}, v) ||
                    !mRead.Finite(v, what))
                    return false;
                // Too few matrices is an error. Extra ones are allowed and left unread, since the
                // loop below runs over the joints.
                if (v.count < skin.joints.size())
                    return Fail(what + ": " + std::to_string(v.count) + " matrices for " +
                                std::to_string(skin.joints.size()) + " joints");
                for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                    glm::mat4 m;
                    for (int k = 0; k < 16; ++k) m[k / 4][k % 4] = v.Float(j, k);
                    // Mirrored like the vertices and the nodes. These matrices are multiplied with
                    // both, so all three must be in the same space.
                    skin.inverseBind[j] = MirrorX(m);
                }
            }
            mOut.skins.push_back(std::move(skin));
        }
        return true;
    }

    /// A skinned node's primitives may only name joints its skin has.
    bool SkinnedMeshes() {
        // Runs over nodes rather than meshes because the pairing is made there: two nodes may draw
        // one mesh with different skins, and the joints must fit each of them.
        for (std::size_t i = 0; i < mOut.nodes.size(); ++i) {
            const ModelNode& node = mOut.nodes[i];
            // A mesh that carries joints but is drawn without a skin is not compared with
            // anything.
            if (node.skin < 0) continue;
            // Both lookups rely on Nodes, which tested the ranges and refused a skin without a
            // mesh.
            const std::size_t joints = mOut.skins[static_cast<std::size_t>(node.skin)].joints.size();
            const ModelMesh& mesh = mOut.meshes[static_cast<std::size_t>(node.mesh)];
            for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
                const ModelPrimitive& prim = mesh.primitives[p];
                const std::string where = Named("mesh", static_cast<std::size_t>(node.mesh), mesh.name) +
                                          " primitive " + std::to_string(p);
                if (!prim.Skinned())
                    return Fail(where + " is drawn with skin " + std::to_string(node.skin) + " by " +
                                Named("node", i, node.name) + " but has no JOINTS_0");
                // All four joints of a vertex must be in range, even one whose weight is 0.
                for (std::size_t v = 0; v < prim.joints.size(); ++v)
                    for (int c = 0; c < 4; ++c)
                        if (prim.joints[v][c] >= joints)
                            return Fail(where + " JOINTS_0: vertex " + std::to_string(v) + " names joint " +
                                        std::to_string(prim.joints[v][c]) + ", and skin " +
                                        std::to_string(node.skin) + " has " + std::to_string(joints));
            }
        }
        return true;
    }

    bool Animations() {
        for (std::size_t a = 0; a < mIn.animations.size(); ++a) {
            const tinygltf::Animation& in = mIn.animations[a];
            const std::string name = Named("animation", a, in.name);
            ModelAnimation anim;
            anim.name = in.name;
            // A clip that says nothing about looping keeps the default, which is to loop.
            if (in.extras.IsObject() && in.extras.Has("loop")) {
                const tinygltf::Value& loop = in.extras.Get("loop");
                // Another type, such as the number 0 or the text "false", is an error and is not
                // converted.
                if (!loop.IsBool()) return Fail(name + ": extras \"loop\" must be true or false");
                anim.loop = loop.Get<bool>();
            }
            // Channels that are passed over below leave no gap in the output. A clip that loses
            // all of them is still kept, with a duration of 0, so clip indices match the file.
            for (std::size_t c = 0; c < in.channels.size(); ++c) {
                const tinygltf::AnimationChannel& ch = in.channels[c];
                const std::string where = name + " channel " + std::to_string(c);
                if (ch.target_path == "weights") continue;  // morph weights: nothing here has morph targets
                ModelChannel out;
                if (ch.target_path == "translation")
                    out.path = ModelPath::Translation;
                else if (ch.target_path == "rotation")
                    out.path = ModelPath::Rotation;
                else if (ch.target_path == "scale")
                    out.path = ModelPath::Scale;
                else
                    return Fail(where + " animates '" + ch.target_path + "'");
                if (ch.target_node < 0) continue;  // a channel for something an extension names
                if (static_cast<std::size_t>(ch.target_node) >= mOut.nodes.size())
                    return Fail(where + " animates node " + std::to_string(ch.target_node) +
                                ", and the file has " + std::to_string(mOut.nodes.size()));
                out.node = ch.target_node;
                // Sampler numbers count within this animation, not within the whole file.
                if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= in.samplers.size())
                    return Fail(where + " names sampler " + std::to_string(ch.sampler) +
                                ", and the animation has " + std::to_string(in.samplers.size()));
                const tinygltf::AnimationSampler& s = in.samplers[static_cast<std::size_t>(ch.sampler)];
                if (s.interpolation == "LINEAR")
                    out.interpolation = ModelInterpolation::Linear;
                else if (s.interpolation == "STEP")
                    out.interpolation = ModelInterpolation::Step;
                else if (s.interpolation == "CUBICSPLINE")
                    out.interpolation = ModelInterpolation::CubicSpline;
                else
                    return Fail(where + " has interpolation '" + s.interpolation + "'");
                View input, output;
                if (!mRead.Access(s.input, where + " key times", {{1}, {cFloat}}, input) ||
                    !mRead.Finite(input, where + " key times"))
                    return false;
                // The duration below reads the last key, so there must be at least one.
                if (input.count == 0) return Fail(where + " has no keys");
                out.times.resize(input.count);
                for (std::size_t k = 0; k < input.count; ++k) {
                    out.times[k] = input.Float(k, 0);
                    if (out.times[k] < 0.0f)
                        return Fail(where + ": key " + std::to_string(k) + " has a negative time");
                    // Times must rise strictly: 0, 0.5, 0.5 is refused at key 2. Two keys that
                    // share a time would leave no span between them to interpolate over.
                    if (k > 0 && !(out.times[k] > out.times[k - 1]))
                        return Fail(where + ": key " + std::to_string(k) +
                                    "'s time does not come after the one before");
                }
                const bool rotation = out.path == ModelPath::Rotation;
                // Rotations may be stored as small integers, since their parts lie between -1 and
                // 1. Translations and scales must be floats.
                const Want want =
                    rotation ? Want{{4}, {cFloat, cByte, cUByte, cShort, cUShort}} : Want{{3}, {cFloat}};
                if (!mRead.Access(s.output, where + " values", want, output) ||
                    !mRead.Finite(output, where + " values"))
                    return false;
                // Integer rotations are read as fractions whatever the accessor's flag says, so a
                // signed short of 32767 becomes 1.
                output.normalized = output.componentType != cFloat;
                // A cubic spline stores an in-tangent, a value and an out-tangent for each key, so
                // 4 keys need 12 values.
                const std::size_t perKey = out.interpolation == ModelInterpolation::CubicSpline ? 3 : 1;
                if (output.count != input.count * perKey)
                    return Fail(where + " has " + std::to_string(output.count) + " values for " +
                                std::to_string(input.count) + " keys (needs " +
                                std::to_string(input.count * perKey) + ")");
                out.values.resize(output.count);
                for (std::size_t k = 0; k < output.count; ++k) {
                    if (rotation) {
                        // Read as x, y, z, w and handed to glm with w first. It is not normalised,
                        // because in a cubic spline some of these are tangents, which need not
                        // have length 1. Mirroring is a change of signs and holds for tangents
                        // too.
                        const glm::quat q(output.Float(k, 3), output.Float(k, 0), output.Float(k, 1),
                                          output.Float(k, 2));
                        const glm::quat m = MirrorX(q);
                        out.values[k] = {m.x, m.y, m.z, m.w};
                    } else {
                        glm::vec3 v{output.Float(k, 0), output.Float(k, 1), output.Float(k, 2)};
                        // Scales are left alone for the same reason as in Nodes, and the tangents
                        // of a translation are mirrored along with its values.
                        if (out.path == ModelPath::Translation) v = MirrorX(v);
                        out.values[k] = glm::vec4(v, 0.0f);
                    }
                }
                // Times rise, so the last key is the channel's latest. Channels ending at 1.2 and
                // 2.0 give a clip of 2.0 seconds. This has to come before the move below, which
                // takes the times away.
                anim.duration = std::max(anim.duration, out.times.back());
                anim.channels.push_back(std::move(out));
            }
            mOut.animations.push_back(std::move(anim));
        }
        return true;
    }

    const tinygltf::Model& mIn;
    ModelData& mOut;
    // Built on the same model and error string, so a View it fills in points into the buffers of
    // mIn.
    Reader mRead;
};

// ---------------------------------------------------------------- 4. the whole file

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    // Puts the lowest byte first whatever the machine's own order, and needs no alignment: 2, 0,
    // 0, 0 gives 2. The casts keep the shift by 24 out of the sign bit of an int. The caller makes
    // sure that four bytes are there.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

/// The container's header and chunk lengths, checked before the parser reads them.
std::string CheckContainer(std::span<const std::uint8_t> b) {
    // 12 bytes of file header and 8 of the first chunk's header. With these present, the fixed
    // reads at 0 to 16 below stay inside the data.
    if (b.size() < 20) return "is " + std::to_string(b.size()) + " bytes, too short for a binary glTF file";
    if (U32(b, 0) != 0x46546C67u) return "is not a binary glTF file (it does not start with \"glTF\")";
    if (U32(b, 4) != 2) return "is binary glTF version " + std::to_string(U32(b, 4)) + ", not 2";
    // The stated length must match exactly, so a file that was cut short or has bytes added at the
    // end is refused here.
    if (U32(b, 8) != b.size())
        return "says it is " + std::to_string(U32(b, 8)) + " bytes long, and it is " +
               std::to_string(b.size());
    // Held in 64 bits so that adding 20 cannot wrap: a stated length of 0xFFFFFFFF gives
    // 4294967315 and is refused, where 32 bits would give 19 and pass.
    const std::uint64_t json = U32(b, 12);
    if (U32(b, 16) != 0x4E4F534Au) return "does not start with its JSON chunk";
    if (json == 0 || 20 + json > b.size())
        return "has a JSON chunk of " + std::to_string(json) + " bytes, which does not fit in the file";
    const std::uint64_t next = 20 + json;
    // The second chunk is optional; a file may end with its JSON.
    if (next < b.size()) {
        // The chunk's header is 8 bytes, length and type, and both must be there before either is
        // read.
        if (next + 8 > b.size()) return "ends inside the header of its second chunk";
        const std::uint64_t bin = U32(b, static_cast<std::size_t>(next));
        if (next + 8 + bin > b.size())
            return "has a binary chunk of " + std::to_string(bin) + " bytes, which does not fit in the file";
        if (U32(b, static_cast<std::size_t>(next + 4)) != 0x004E4942u)
            return "has a second chunk that is not BIN";
    }
    // An empty text means that the container is accepted.
    return {};
}

}  // namespace

// Takes a whole file in memory through the size limit, the container check, the parser and the
// Builder, and returns the first failure with the label in front. The label is also where the
// model's name comes from.
ModelLoad LoadModelBytes(std::span<const std::uint8_t> bytes, const std::string& label) {
    const auto fail = [&](const std::string& why) { return Fail(label + ": " + why); };
    if (bytes.size() > ModelLimits::cMaxFileBytes)
        return fail("is " + std::to_string(bytes.size()) + " bytes (at most " +
                    std::to_string(ModelLimits::cMaxFileBytes) + ")");
    if (auto err = CheckContainer(bytes); !err.empty()) return fail(err);

    tinygltf::TinyGLTF parser;
    // Must be set before the parse, because the library calls these while it loads. The order is
    // exists, expand, read, write, then the user pointer, which none of them uses.
    parser.SetFsCallbacks({&AnyFileExists, &PathAsGiven, &NoReadFile, &NoWriteFile, nullptr});
    parser.SetImageLoader(&DecodeImage, nullptr);
    tinygltf::Model in;
    std::string err, warn;
    bool parsed = false;
    // An exception from the parser becomes an ordinary error; `parsed` is still false then, so the
    // branch below reports it.
    try {
        // Warnings are collected because the call asks for a place to put them, and they are not
        // passed on.
        parsed =
            parser.LoadBinaryFromMemory(&in, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()));
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!parsed) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        // The line ends between messages become semicolons, and those at the end were removed just
        // before, so the log gets one line.
        std::replace(err.begin(), err.end(), '\n', ';');
        return fail(err.empty() ? "could not be parsed" : err);
    }

    auto model = std::make_shared<ModelData>();
    // A label of content/models/Hero.glb gives the name "Hero".
    model->name = std::filesystem::path(label).stem().string();
    std::string error;
    Builder build(in, *model, error);
    // On failure the half-filled model is released with its pointer, so a caller gets either a
    // complete model or an error.
    if (!build.Build()) return fail(error);
    // The parsed file goes away on return. ModelData holds copies and no pointers into it, and
    // from here on it is shared as const.
    return std::shared_ptr<const ModelData>(std::move(model));
}

ModelLoad LoadModelFile(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code this call does not throw; a missing file comes back through `ec`.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return Fail(file.string() + ": cannot be read (" + ec.message() + ")");
    // Tested before the buffer is made, so an oversized file is not read into memory.
    // LoadModelBytes tests again for callers that bring their own bytes.
    if (size > ModelLimits::cMaxFileBytes)
        return Fail(file.string() + ": is " + std::to_string(size) + " bytes (at most " +
                    std::to_string(ModelLimits::cMaxFileBytes) + ")");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Covers a file that would not open and one that has become shorter since its size was taken.
    // An empty file passes here and is refused by CheckContainer as too short.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return Fail(file.string() + ": cannot be read");
    }
    return LoadModelBytes(bytes, file.string());
}

}  // namespace fd
