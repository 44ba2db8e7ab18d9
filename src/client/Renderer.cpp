// The meshes in up to three passes (the shadow map, the view, a camera's inset image), each drawing
// opaque meshes nearest first, one instanced draw a mesh, then see-through ones farthest first; then
// the widgets in paint order with blending. Uniform locations are looked up once per program.
#include "client/Renderer.h"

#include "client/Gl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "client/Billboards.h"
#include "client/TextRaster.h"
#include "engine/media/Mesh.h"
#include "engine/media/ModelData.h"
#include "engine/view/FrameView.h"

namespace fd::client {

namespace {

// Vertex attributes: a mesh's own at 0-7 (position, normal; room for more), an instance's from 8: the
// model matrix's four columns, then its colour.
constexpr GLuint cInstanceAttribute = 8;
constexpr int cInstanceFloats = 20;

// Variants are made by the #defines put after the version line (SHADOWS: the shadow map's lookup).
// The light is worked out at the vertices: the level's faces are flat, and on a flat face the
// normal, the side that faces the camera and the position in the light's box are exact when carried
// across it, which leaves the fragments a lookup and a multiply.
const char* cMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 8) in mat4 aModel;
layout(location = 12) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uLightDirection;
#ifdef SHADOWS
uniform mat4 uLightMatrix;
out vec3 vShadow;
#endif
out float vDirect;
flat out vec4 vColour;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The cofactor matrix carries normals through any scale; its sign does not matter, lighting is
    // two-sided.
    mat3 m = mat3(aModel);
    vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal);
    // Two-sided: the side that faces the camera is the one lit.
    if (dot(n, uCamera - world.xyz) < 0.0) n = -n;
    vDirect = max(dot(n, -uLightDirection), 0.0);
#ifdef SHADOWS
    // Where the point falls in the shadow map (0..1) and its depth there, less a bias that grows as
    // the light grazes the surface.
    vec4 p = uLightMatrix * world;
    vShadow = p.xyz / p.w * 0.5 + 0.5;
    vShadow.z -= 0.0015 + 0.004 * (1.0 - vDirect);
#endif
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

const char* cMeshFragment = R"(
in float vDirect;
flat in vec4 vColour;
uniform float uLight;
uniform float uAmbient;
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadow;
#endif
out vec4 oColour;
void main() {
    float direct = vDirect;
#ifdef SHADOWS
    // One filtered lookup (the map compares and blends its four nearest texels); outside the map is
    // lit.
    if (direct > 0.0 && vShadow.x > 0.0 && vShadow.x < 1.0 && vShadow.y > 0.0 && vShadow.y < 1.0 &&
        vShadow.z < 1.0)
        direct *= texture(uShadow, vShadow);
#endif
    oColour = vec4(vColour.rgb * (uAmbient + uLight * direct), vColour.a);
}
)";

const char* cDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 8) in mat4 aModel;
uniform mat4 uLightMatrix;
void main() {
    gl_Position = uLightMatrix * aModel * vec4(aPosition, 1.0);
}
)";

const char* cDepthFragment = R"(void main() {}
)";

// A model's vertex: position, normal, uv, colour, four joints and their weights. Skinned, it is the
// weighted sum of its joints' matrices; rigid, the node's matrix.
const char* cModelVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
#ifdef SKINNED
uniform mat4 uJoints[64];
#endif
#ifdef LIT
uniform vec3 uCamera;
uniform vec4 uColour;
uniform vec3 uLightDirection;
uniform float uLight;
uniform float uAmbient;
out vec4 vColour;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
#ifdef SKINNED
    mat4 m = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
            aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
#else
    mat4 m = uModel;
#endif
    vec4 world = m * vec4(aPosition, 1.0);
#ifdef LIT
    // Lit at the vertices: the light is one diffuse term, smooth across a model's small triangles.
    // Two-sided: the side that faces the camera is the one lit.
    vec3 n = normalize(mat3(m) * aNormal);
    if (dot(n, uCamera - world.xyz) < 0.0) n = -n;
    float lit = uAmbient + uLight * max(dot(n, -uLightDirection), 0.0);
    vec4 c = uColour * aColour;
    vColour = vec4(c.rgb * lit, c.a);
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* cModelFragment = R"(in vec4 vColour;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 oColour;
void main() {
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    oColour = vec4(vColour.rgb * t.rgb, vColour.a * t.a);
#else
    oColour = vColour;
#endif
}
)";

constexpr int cShadowMapSize = 1024;  // at full resolution; the map shrinks with the view (SetQuality)
constexpr float cShadowHalfExtent = 25.0f;  // metres around the point the camera looks at
constexpr float cShadowLookAhead = 12.0f;
// The inset image (the minimap) is drawn on one frame in this many and kept for the others: a map a
// frame or two behind at 60 a second reads the same, and it costs software GL a tenth of the frame.
constexpr std::uint64_t cInsetEvery = 3;
// A mesh or model smaller than this on the screen (its box's radius, in pixels) is not drawn.
constexpr float cSmallestModel = 0.5f;

// Widgets: a quad `uQuad` (x, y, width, height in pixels), the widget's rectangle grown so a shadow
// or an outline can reach past it, or a part of it. Images are a rounded rectangle (signed distance, one pixel of smoothing) over a
// soft shadow a little below it; texts read their glyphs' coverage and, when outlined, lay a ring of
// the opposite shade around them.
const char* cUiVertex = R"(layout(location = 0) in vec2 aCorner;
uniform vec4 uQuad;
uniform vec2 uScreen;
out vec2 vPixel;
void main() {
    vec2 p = uQuad.xy + aCorner * uQuad.zw;
    vPixel = p;
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Four variants (#defines after the version line), so that no pixel pays for another kind's work:
// FLAT a square box on whole pixels without a shadow (every pixel it covers is wholly inside), BOX a
// rounded rectangle and its shadow, GLYPH an icon's or a text's coverage tinted by the colour,
// OUTLINED a text with its ring.
const char* cUiFragment = R"(in vec2 vPixel;
uniform vec4 uRect;
uniform vec4 uColour;
out vec4 oColour;
#ifdef FLAT
void main() {
    oColour = uColour;
}
#elif defined(BOX)
uniform float uCorner;
uniform float uShadow;
float RoundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec4 c = uColour;
    vec2 centre = uRect.xy + uRect.zw * 0.5;
    vec2 halfSize = uRect.zw * 0.5;
    float d = RoundBox(vPixel - centre, halfSize, uCorner);
    float fill = c.a * clamp(0.5 - d, 0.0, 1.0);
    float shade = 0.0;
    if (uShadow > 0.0) {
        float ds = RoundBox(vPixel - centre - vec2(0.0, uShadow * 0.4), halfSize, uCorner);
        shade = 0.35 * c.a * (1.0 - smoothstep(-uShadow * 0.5, uShadow, ds));
    }
    float alpha = fill + shade * (1.0 - fill);
    oColour = alpha > 0.0 ? vec4(c.rgb * fill / alpha, alpha) : vec4(0.0);
}
#else
uniform sampler2D uTexture;
uniform vec4 uUv;
float Glyph(vec2 pixel) {
    vec2 uv = (pixel - uRect.xy) / uRect.zw;
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return 0.0;
    return texture(uTexture, uUv.xy + uv * uUv.zw).a;
}
#ifdef OUTLINED
uniform vec4 uOutline;
void main() {
    vec4 c = uColour;
    float a = Glyph(vPixel);
    // Eight lookups on a ring two pixels out.
    float ring = max(max(max(Glyph(vPixel + vec2(2.0, 0.0)), Glyph(vPixel + vec2(1.41421, 1.41421))),
                         max(Glyph(vPixel + vec2(0.0, 2.0)), Glyph(vPixel + vec2(-1.41421, 1.41421)))),
                     max(max(Glyph(vPixel + vec2(-2.0, 0.0)), Glyph(vPixel + vec2(-1.41421, -1.41421))),
                         max(Glyph(vPixel + vec2(0.0, -2.0)), Glyph(vPixel + vec2(1.41421, -1.41421)))));
    float o = uOutline.a * ring * (1.0 - a);
    float alpha = c.a * a + o * c.a;
    oColour = alpha > 0.0 ? vec4((c.rgb * c.a * a + uOutline.rgb * o * c.a) / alpha, alpha) : vec4(0.0);
}
#else
void main() {
    oColour = vec4(uColour.rgb, uColour.a * Glyph(vPixel));
}
#endif
#endif
)";

/// RGBA pixels into `texture`, smoothly filtered and not repeated at its edges.
void UploadPicture(unsigned texture, int width, int height, const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

/// The program of two shaders, each given after the version line (cGlslHead).
unsigned Link(const std::string& vertex, const std::string& fragment, std::string& error) {
    return LinkProgram(vertex, fragment, "", error);
}

// Gives -1 for a name the linked program does not use, and glUniform calls ignore that location.
GLint U(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

/// Smooth normals from the triangles when a mesh has none.
std::vector<glm::vec3> NormalsOf(const Mesh& mesh) {
    // Normals are taken as they are only when there is one for each position; otherwise they are
    // all computed.
    if (mesh.normals.size() == mesh.positions.size()) return mesh.normals;
    std::vector<glm::vec3> n(mesh.positions.size(), glm::vec3(0.0f));
    const auto tris = mesh.AllTriangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3 &a = mesh.positions[tris[i]], &b = mesh.positions[tris[i + 1]],
                        &c = mesh.positions[tris[i + 2]];
        // Left unnormalized: its length is twice the triangle's area, so larger faces pull the
        // shared normal harder. A right triangle with legs of 2 adds a vector of length 4, one
        // with legs of 1 a vector of length 1.
        const glm::vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) n[tris[i + static_cast<size_t>(k)]] += face;
    }
    // A vertex in no triangle, or one whose faces cancel out, has a zero sum; it gets straight up,
    // as normalizing zero would give NaN.
    for (auto& v : n) v = glm::length(v) > 0.0f ? glm::normalize(v) : glm::vec3(0, 1, 0);
    return n;
}

/// The mesh program with `defines` ("#define SHADOWS\n" and the like) after the version line.
unsigned LinkMesh(const std::string& defines, std::string& error) {
    return Link(defines + cMeshVertex, defines + cMeshFragment, error);
}

/// The six planes (inward normal, offset) of the volume `clip` maps into -1..1.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& clip) {
    const glm::mat4 t = glm::transpose(clip);  // rows of the clip matrix
    std::array<glm::vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                    t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    return planes;
}

/// Pixels a world unit at clip-space w of 1 covers in a viewport of `pixels` seen by `camera`, on the
/// larger of its two scales: a radius r at w covers r * HalfPixels / w pixels.
float HalfPixels(const ViewCamera& camera, glm::ivec2 pixels) {
    return 0.5f * std::max(std::abs(camera.projection[0][0]) * static_cast<float>(pixels.x),
                           std::abs(camera.projection[1][1]) * static_cast<float>(pixels.y));
}

/// Whether a box (centre, half size) reaches inside every plane.
bool BoxInside(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, glm::vec3 extent) {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extent) < 0.0f) return false;
    }
    return true;
}

/// Whether a model draw is skinned: joint matrices past the list or past the shader's array are never
/// sent.
bool SkinnedDraw(const FrameView& view, const ModelDraw& d) {
    return d.jointCount > 0 && d.jointCount <= static_cast<std::uint32_t>(ModelSkin::cMaxJoints) &&
           d.firstJoint + d.jointCount <= view.joints.size() && d.primitive->Skinned();
}

/// The world box (min, max) round a local box (min, max) moved by `m`, grown into `low`, `high`.
void GrowBox(const glm::mat4& m, glm::vec3 min, glm::vec3 max, glm::vec3& low, glm::vec3& high) {
    const glm::vec3 centre(m * glm::vec4((min + max) * 0.5f, 1.0f));
    glm::mat3 absLinear;
    for (int c = 0; c < 3; ++c) absLinear[c] = glm::abs(glm::vec3(m[c]));
    const glm::vec3 extent = absLinear * ((max - min) * 0.5f);
    low = glm::min(low, centre - extent);
    high = glm::max(high, centre + extent);
}

}  // namespace

Result<std::unique_ptr<Renderer>> Renderer::Create(TextRaster& text) {
    std::string error;
#ifndef __EMSCRIPTEN__  // the browser's context is WebGL 2 or none
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, this context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return Fail(error);
    }
#endif
    std::unique_ptr<Renderer> r(new Renderer(text));
    auto meshProgram = [&](MeshProgram& m, const std::string& defines) {
        m.id = LinkMesh(defines, error);
        if (!m.id) return false;
        m.viewProjection = U(m.id, "uViewProjection");
        m.lightMatrix = U(m.id, "uLightMatrix");
        m.shadow = U(m.id, "uShadow");
        m.camera = U(m.id, "uCamera");
        m.lightDirection = U(m.id, "uLightDirection");
        m.light = U(m.id, "uLight");
        m.ambient = U(m.id, "uAmbient");
        return true;
    };
    if (!meshProgram(r->mShadowed, "#define SHADOWS\n") || !meshProgram(r->mPlain, "")) return Fail(error);
    auto uiProgram = [&](UiProgram& u, const std::string& defines) {
        u.id = Link(cUiVertex, defines + cUiFragment, error);
        if (!u.id) return false;
        u.rect = U(u.id, "uRect");
        u.colour = U(u.id, "uColour");
        u.quad = U(u.id, "uQuad");
        u.corner = U(u.id, "uCorner");
        u.shadow = U(u.id, "uShadow");
        u.outline = U(u.id, "uOutline");
        u.uv = U(u.id, "uUv");
        u.screen = U(u.id, "uScreen");
        u.texture = U(u.id, "uTexture");
        return true;
    };
    if (!uiProgram(r->mUiFlat, "#define FLAT\n") || !uiProgram(r->mUiBox, "#define BOX\n") || !uiProgram(r->mUiGlyph, "") ||
        !uiProgram(r->mUiOutlined, "#define OUTLINED\n"))
        return Fail(error);
    r->mDepthProgram = Link(cDepthVertex, cDepthFragment, error);
    if (!r->mDepthProgram) return Fail(error);
    r->mDepthLight = U(r->mDepthProgram, "uLightMatrix");
    // Variants, so that a rigid model's vertices skip the joints and an untextured one's pixels the
    // lookup: [skinned * 2 + textured], the depth ones [skinned].
    for (int v = 0; v < 4; ++v) {
        const std::string skin = v & 2 ? "#define SKINNED\n" : "";
        const std::string textured = v & 1 ? "#define TEXTURED\n" : "";
        r->mModelPrograms[v] = Link(skin + textured + "#define LIT\n" + cModelVertex, textured + cModelFragment, error);
        if (!r->mModelPrograms[v]) return Fail(error);
        if (v & 1) continue;
        r->mModelDepthPrograms[v / 2] = Link(skin + cModelVertex, cDepthFragment, error);
        if (!r->mModelDepthPrograms[v / 2]) return Fail(error);
    }
    glGenTextures(1, &r->mShadowMap);
    glBindTexture(GL_TEXTURE_2D, r->mShadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, r->mShadowMapSize, r->mShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &r->mShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, r->mShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r->mShadowMap, 0);
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    // Without a usable depth target the picture is drawn without shadows.
    r->mShadowsPossible = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    r->mShadows = r->mShadowsPossible;
    // The meshes' part of the map, kept while they and the box stay, copied under the models each frame.
    glGenRenderbuffers(1, &r->mCasterDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, r->mCasterDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, r->mShadowMapSize, r->mShadowMapSize);
    glGenFramebuffers(1, &r->mCasterFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, r->mCasterFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, r->mCasterDepth);
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Then the meshes are drawn into the map again whenever models are drawn over them.
        glDeleteFramebuffers(1, &r->mCasterFbo);
        r->mCasterFbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &r->mQuadVao);
    glGenBuffers(1, &r->mQuadVbo);
    glBindVertexArray(r->mQuadVao);
    glBindBuffer(GL_ARRAY_BUFFER, r->mQuadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glGenBuffers(1, &r->mInstanceVbo);
    Result<std::unique_ptr<BillboardRenderer>> billboards = BillboardRenderer::Create();
    if (!billboards) return Fail(billboards.Error());
    r->mBillboards = std::move(billboards).Value();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return r;
}

Renderer::~Renderer() {
    for (auto& [key, m] : mMeshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : mTexts) glDeleteTextures(1, &t.texture);
    glDeleteVertexArrays(1, &mQuadVao);
    glDeleteTextures(1, &mIconTexture);
    glDeleteBuffers(1, &mQuadVbo);
    glDeleteBuffers(1, &mInstanceVbo);
    glDeleteProgram(mShadowed.id);
    glDeleteProgram(mPlain.id);
    for (const UiProgram* u : {&mUiFlat, &mUiBox, &mUiGlyph, &mUiOutlined}) glDeleteProgram(u->id);
    glDeleteProgram(mDepthProgram);
    for (auto& [key, m] : mModelMeshes) DeleteModelMesh(m);
    for (auto& [key, t] : mModelTextures) glDeleteTextures(1, &t.texture);
    for (const unsigned program : mModelPrograms) glDeleteProgram(program);
    for (const unsigned program : mModelDepthPrograms) glDeleteProgram(program);
    glDeleteFramebuffers(1, &mShadowFbo);
    glDeleteFramebuffers(1, &mCasterFbo);
    glDeleteRenderbuffers(1, &mCasterDepth);
    glDeleteTextures(1, &mShadowMap);
    glDeleteFramebuffers(1, &mSceneFbo);
    glDeleteFramebuffers(1, &mInsetFbo);
    glDeleteRenderbuffers(1, &mInsetColour);
    glDeleteRenderbuffers(1, &mSceneColour);
    glDeleteRenderbuffers(1, &mSceneDepth);
}

Result<void> Renderer::SetIcons(const IconAtlas& atlas) {
    Image picture;
    if (std::string e = ReadPng(atlas.Image(), picture); !e.empty()) return Fail(std::move(e));
    if (glm::ivec2(picture.width, picture.height) != atlas.Size())
        return Fail(atlas.Image().string() + ": the picture is " + std::to_string(picture.width) + "x" +
               std::to_string(picture.height) + ", its table says " + std::to_string(atlas.Size().x) + "x" +
               std::to_string(atlas.Size().y));
    if (!mIconTexture) glGenTextures(1, &mIconTexture);
    UploadPicture(mIconTexture, picture.width, picture.height, picture.rgba.data());
    mIcons = atlas;
    return {};
}

void Renderer::SetQuality(const RenderQuality& quality) {
    SetShadows(quality.shadows);
    mQuality.resolutionScale =
        std::isfinite(quality.resolutionScale) ? std::clamp(quality.resolutionScale, 0.25f, 1.0f) : 1.0f;
    // The shadow map's texels keep to the view's pixels: a view drawn at half size gets half the map
    // (a quarter of the texels to draw and clear), on whole multiples of 128.
    const int size = std::max(256, static_cast<int>(std::lround(cShadowMapSize * mQuality.resolutionScale / 128.0f)) * 128);
    if (size == mShadowMapSize || !mShadowFbo) return;
    mShadowMapSize = size;
    glBindTexture(GL_TEXTURE_2D, mShadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (mCasterDepth) {
        glBindRenderbuffer(GL_RENDERBUFFER, mCasterDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    mShadowDrawn = false;  // what the map held is gone
}

const Renderer::GpuMesh* Renderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = mMeshes.find(mesh.get());
    // The same address may be a new mesh after the old one died: the weak pointer tells.
    if (it != mMeshes.end() && it->second.source.lock() == mesh) return &it->second;
    if (it != mMeshes.end()) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        mMeshes.erase(it);
    }
    if (!mesh->Validate()) return nullptr;
    const std::vector<glm::vec3> normals = NormalsOf(*mesh);
    std::vector<float> vertices;
    vertices.reserve(mesh->positions.size() * 6);
    GpuMesh g;
    g.boundsMin = glm::vec3(mesh->positions.empty() ? 0.0f : INFINITY);
    g.boundsMax = glm::vec3(mesh->positions.empty() ? 0.0f : -INFINITY);
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const glm::vec3 p = mesh->positions[i], n = normals[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        g.boundsMin = glm::min(g.boundsMin, p);
        g.boundsMax = glm::max(g.boundsMax, p);
    }
    const std::vector<std::uint32_t> indices = mesh->AllTriangles();
    ++mUploads;
    ++mMeshGeneration;
    g.source = mesh;
    g.indexCount = static_cast<int>(indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The instance attributes read the shared instance buffer; each draw points them at its stretch.
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(cInstanceAttribute + a);
        glVertexAttribDivisor(cInstanceAttribute + a, 1);
    }
    glBindVertexArray(0);
    return &(mMeshes[mesh.get()] = g);
}

const Renderer::GpuText* Renderer::Text(const std::string& text, int pixels, int wrap) {
    const auto key = std::make_tuple(text, pixels, wrap);
    if (auto it = mTexts.find(key); it != mTexts.end()) {
        it->second.lastFrame = mFrame;
        return it->second.texture ? &it->second : nullptr;
    }
    const TextBitmap bitmap = mText.Render(text, pixels, wrap);
    GpuText g;
    g.lastFrame = mFrame;
    if (bitmap.width > 0 && bitmap.height > 0) {
        g.width = bitmap.width;
        g.height = bitmap.height;
        glGenTextures(1, &g.texture);
        UploadPicture(g.texture, g.width, g.height, bitmap.rgba.data());
    }
    auto& stored = mTexts[key] = g;
    return stored.texture ? &stored : nullptr;
}

void Renderer::Sweep() {
    // Texts not drawn for two seconds' worth of frames go; meshes go when their mesh is gone.
    for (auto it = mTexts.begin(); it != mTexts.end();) {
        if (mFrame - it->second.lastFrame > 120) {
            glDeleteTextures(1, &it->second.texture);
            it = mTexts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = mMeshes.begin(); it != mMeshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = mMeshes.erase(it);
            ++mMeshGeneration;
        } else {
            ++it;
        }
    }
}

glm::mat4 Renderer::LightMatrix(const FrameView& view) {
    // An orthographic box along the light, around the spot a little ahead of the camera, on whole
    // metres: small moves of the camera keep the same box (and the same map, when nothing in it moved).
    const glm::mat4 pose = glm::inverse(view.camera.view);
    const glm::vec3 centre = glm::round(glm::vec3(pose[3]) + glm::vec3(pose[2]) * cShadowLookAhead);
    const glm::vec3 dir = view.lightDirection;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAtLH(centre - dir * 60.0f, centre, up);
    const float e = cShadowHalfExtent;
    return glm::orthoLH_NO(-e, e, -e, e, 1.0f, 120.0f) * lightView;
}

void Renderer::Gather(const FrameView& view) {
    mItems.clear();
    for (const MeshDraw& m : view.meshes) {
        if (!m.mesh) continue;
        const GpuMesh* g = Upload(m.mesh);
        if (!g || g->indexCount == 0) continue;
        // The world box around the mesh's box: its centre moved, its half size through |rotation x scale|.
        const glm::vec3 localCentre = (g->boundsMin + g->boundsMax) * 0.5f;
        const glm::vec3 localExtent = (g->boundsMax - g->boundsMin) * 0.5f;
        const glm::mat3 linear(m.model);
        glm::mat3 absLinear;
        for (int c = 0; c < 3; ++c) absLinear[c] = glm::abs(linear[c]);
        mItems.push_back({g, &m.model, m.colour, glm::vec3(m.model * glm::vec4(localCentre, 1.0f)),
                          absLinear * localExtent});
    }
}

void Renderer::Collect(const glm::mat4& clip, glm::vec3 eye, int pass, float halfPixels) {
    const std::array<glm::vec4, 6> planes = FrustumPlanes(clip);
    const bool seeThrough = pass == 1;
    mOrder.clear();
    for (size_t i = 0; i < mItems.size(); ++i) {
        const Item& item = mItems[i];
        if ((item.colour.w < 0.999f) != seeThrough) continue;
        if (!BoxInside(planes, item.centre, item.extent)) continue;
        if (halfPixels > 0.0f) {
            const glm::vec4 at = clip * glm::vec4(item.centre, 1.0f);
            if (at.w > 1e-4f && glm::length(item.extent) * halfPixels / at.w < cSmallestModel) continue;
        }
        const glm::vec3 d = item.centre - eye;
        mOrder.emplace_back(glm::dot(d, d), static_cast<int>(i));
    }
    if (seeThrough) {
        std::stable_sort(mOrder.begin(), mOrder.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    } else {
        // Nearest first, then each mesh's instances gathered behind its nearest one: the batches go
        // out nearest first and the depth test throws away most of what is hidden before it is shaded.
        std::stable_sort(mOrder.begin(), mOrder.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<float, int>> byMesh;
        byMesh.reserve(mOrder.size());
        std::map<const GpuMesh*, size_t> rank;
        for (const auto& [d, i] : mOrder) rank.emplace(mItems[static_cast<size_t>(i)].mesh, rank.size());
        for (const auto& [d, i] : mOrder)
            byMesh.emplace_back(static_cast<float>(rank[mItems[static_cast<size_t>(i)].mesh]), i);
        std::stable_sort(byMesh.begin(), byMesh.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        mOrder.swap(byMesh);
    }
    mInstances.clear();
    mBatches.clear();
    for (const auto& [d, i] : mOrder) {
        const Item& item = mItems[static_cast<size_t>(i)];
        const int index = static_cast<int>(mInstances.size() / cInstanceFloats);
        if (seeThrough || mBatches.empty() || mBatches.back().mesh != item.mesh)
            mBatches.push_back({item.mesh, index, 0});
        ++mBatches.back().count;
        const float* model = glm::value_ptr(*item.model);
        mInstances.insert(mInstances.end(), model, model + 16);
        mInstances.insert(mInstances.end(), {item.colour.x, item.colour.y, item.colour.z, item.colour.w});
    }
}

void Renderer::DrawBatches() {
    if (mBatches.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstances.size() * sizeof(float)),
                 mInstances.data(), GL_STREAM_DRAW);
    State(2);
    constexpr GLsizei stride = cInstanceFloats * sizeof(float);
    for (const Batch& b : mBatches) {
        glBindVertexArray(b.mesh->vao);
        const size_t base = static_cast<size_t>(b.first) * cInstanceFloats * sizeof(float);
        for (GLuint a = 0; a < 5; ++a)
            glVertexAttribPointer(cInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        State(7);
        ++mStats.drawCalls;
        mStats.triangles += static_cast<long>(b.mesh->indexCount / 3) * b.count;
    }
}

void Renderer::DrawShadowMap(const FrameView& view, const glm::mat4& lightMatrix) {
    // See-through things (trigger volumes shown faintly) cast no shadow; what is outside the map's
    // box cannot. Nearest the light first, for the depth test.
    const glm::mat4 toWorld = glm::inverse(lightMatrix);
    const glm::vec4 source = toWorld * glm::vec4(0.0f, 0.0f, -1.0f, 1.0f);
    Collect(lightMatrix, glm::vec3(source) / source.w, 0);
    std::vector<const GpuMesh*> meshes;
    meshes.reserve(mBatches.size());
    for (const Batch& b : mBatches) meshes.push_back(b.mesh);
    // The opaque models inside the box cast too; the rigid ones' places are part of what the map holds,
    // the skinned ones move from frame to frame.
    const std::array<glm::vec4, 6> planes = FrustumPlanes(lightMatrix);
    mShadowModels.clear();
    std::vector<RigidCaster> rigid;
    bool anySkinned = false;
    for (size_t i = 0; i < view.models.size(); ++i) {
        const ModelDraw& d = view.models[i];
        const ModelBox& box = mModelBoxes[i];
        if (d.colour.w < 0.999f || !box.drawable || !BoxInside(planes, box.centre, box.extent)) continue;
        mShadowModels.push_back(i);
        if (SkinnedDraw(view, d)) anySkinned = true;
        else rigid.push_back({d.primitive, d.model});
    }
    const bool keep = mShadowDrawn && lightMatrix == mShadowDrawnFor && mInstances == mShadowDrawnInstances &&
                      meshes == mShadowDrawnMeshes && mMeshGeneration == mShadowDrawnGeneration &&
                      rigid == mShadowDrawnModels;
    // With skinned models in the box the map is made again every frame, from the part that stays kept
    // aside (the meshes and the rigid models) while it stays; once they have gone, once more to take
    // their shadows out.
    const bool hadSkinned = mSkinnedTexels.x < mSkinnedTexels.z && mSkinnedTexels.y < mSkinnedTexels.w;
    if (keep && !anySkinned && !hadSkinned) return;
    ++mShadowMapsDrawn;
    if (!keep) {
        mShadowDrawn = true;
        mShadowDrawnGeneration = mMeshGeneration;
        mShadowDrawnFor = lightMatrix;
        mShadowDrawnInstances = mInstances;
        mShadowDrawnMeshes = std::move(meshes);
        mShadowDrawnModels = std::move(rigid);
    }
    if (!keep || !mCasterFbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, mCasterFbo ? mCasterFbo : mShadowFbo);
        glViewport(0, 0, mShadowMapSize, mShadowMapSize);
        glEnable(GL_DEPTH_TEST);  // the map keeps the nearest surface to the light
        glDepthFunc(GL_LESS);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(mDepthProgram);
        glUniformMatrix4fv(mDepthLight, 1, GL_FALSE, glm::value_ptr(lightMatrix));
        State(6);
        DrawBatches();
        if (!mShadowModels.empty()) DrawModelShadows(view, lightMatrix, mCasterFbo ? mCasterFbo : mShadowFbo, false);
    }
    // Where this frame's skinned models fall in the map, in texels (x0, y0, x1, y1), a little grown.
    glm::ivec4 skinnedTexels(mShadowMapSize, mShadowMapSize, 0, 0);
    if (anySkinned) {
        glm::vec3 low(INFINITY), high(-INFINITY);
        for (const size_t i : mShadowModels)
            if (SkinnedDraw(view, view.models[i]))
                GrowBox(lightMatrix, mModelBoxes[i].centre - mModelBoxes[i].extent,
                        mModelBoxes[i].centre + mModelBoxes[i].extent, low, high);
        const float size = static_cast<float>(mShadowMapSize);
        const glm::vec2 from = glm::floor((glm::vec2(low) * 0.5f + 0.5f) * size) - 2.0f;
        const glm::vec2 to = glm::ceil((glm::vec2(high) * 0.5f + 0.5f) * size) + 2.0f;
        if (std::isfinite(from.x + from.y + to.x + to.y))
            skinnedTexels = glm::clamp(glm::ivec4(glm::vec4(from, to)), 0, mShadowMapSize);
        else
            skinnedTexels = glm::ivec4(0, 0, mShadowMapSize, mShadowMapSize);
    }
    if (mCasterFbo) {
        // A kept map only needs the kept part put back where skinned models were drawn last frame and
        // are drawn now; a new one needs it all.
        glm::ivec4 r(0, 0, mShadowMapSize, mShadowMapSize);
        if (keep)
            r = glm::ivec4(glm::min(glm::ivec2(mSkinnedTexels), glm::ivec2(skinnedTexels)),
                           glm::max(glm::ivec2(mSkinnedTexels.z, mSkinnedTexels.w),
                                    glm::ivec2(skinnedTexels.z, skinnedTexels.w)));
        if (r.x < r.z && r.y < r.w) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, mCasterFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mShadowFbo);
            glBlitFramebuffer(r.x, r.y, r.z, r.w, r.x, r.y, r.z, r.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            State(2);
        }
    }
    mSkinnedTexels = skinnedTexels;
    if (anySkinned) DrawModelShadows(view, lightMatrix, mShadowFbo, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, view.screen.x, view.screen.y);
    State(2);
}

void Renderer::DrawMeshes(const FrameView& view, const ViewCamera& camera, const glm::mat4* lightMatrix,
                          glm::ivec2 pixels) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // level meshes are not all wound one way; lighting is two-sided
    const MeshProgram& p = lightMatrix ? mShadowed : mPlain;
    glUseProgram(p.id);
    State(4);
    if (lightMatrix) {
        glUniformMatrix4fv(p.lightMatrix, 1, GL_FALSE, glm::value_ptr(*lightMatrix));
        glUniform1i(p.shadow, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, mShadowMap);
        glActiveTexture(GL_TEXTURE0);
        State(5);
    }
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(view.lightDirection));
    glUniform3fv(p.camera, 1, glm::value_ptr(camera.position));
    glUniform1f(p.light, view.lightStrength);
    glUniform1f(p.ambient, view.ambient);
    State(5);
    const float halfPixels = HalfPixels(camera, pixels);
    Collect(viewProjection, camera.position, 0, halfPixels);
    DrawBatches();
    Collect(viewProjection, camera.position, 1, halfPixels);
    if (!mBatches.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawBatches();
        glDepthMask(GL_TRUE);
        State(4);
    }
    glDisable(GL_DEPTH_TEST);
    State(1);
}

void Renderer::BeginWidgets(const FrameView& view) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiProgram* u : {&mUiFlat, &mUiBox, &mUiGlyph, &mUiOutlined}) {
        glUseProgram(u->id);
        glUniform2f(u->screen, static_cast<float>(view.screen.x), static_cast<float>(view.screen.y));
        glUniform1i(u->texture, 0);
        State(3);
    }
    mUi = &mUiOutlined;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(mQuadVao);
    State(7);
}

size_t Renderer::CoveredWidgets(const FrameView& view) const {
    for (size_t i = view.widgets.size(); i-- > 0;) {
        const WidgetDraw& w = view.widgets[i];
        // A plain box, opaque, square-cornered, over every pixel of the window.
        if (w.kind != WidgetKind::Image || w.colour.w < 1.0f || w.corner > 0.0f || w.inset.camera) continue;
        if (mIconTexture && mIcons.Find(w.sprite)) continue;
        if (w.drawRect.min.x <= 0.0f && w.drawRect.min.y <= 0.0f &&
            w.drawRect.min.x + w.drawRect.size.x >= static_cast<float>(view.screen.x) &&
            w.drawRect.min.y + w.drawRect.size.y >= static_cast<float>(view.screen.y))
            return i + 1;
    }
    return 0;
}

void Renderer::UseUi(const UiProgram& program) {
    if (mUi == &program) return;
    glUseProgram(program.id);
    mUi = &program;
    State();
}

bool Renderer::SceneTarget(glm::ivec2 size) {
    if (mSceneFbo && mSceneSize == size) return true;
    if (!mSceneFbo) {
        glGenFramebuffers(1, &mSceneFbo);
        glGenRenderbuffers(1, &mSceneColour);
        glGenRenderbuffers(1, &mSceneDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, mSceneColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, mSceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, mSceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mSceneColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mSceneDepth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mSceneSize = ok ? size : glm::ivec2(0);
    return ok;
}

void Renderer::Draw(const FrameView& view) {
    ++mFrame;
    mStats = {};
    mWindowSize = view.screen;
    glViewport(0, 0, view.screen.x, view.screen.y);
    glClearColor(view.clearColour.x, view.clearColour.y, view.clearColour.z, view.clearColour.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    State();

    // A widget that paints the whole window solid (a full-screen ad's card) hides the 3D view and every
    // widget under it: none of them is drawn.
    const size_t covered = CoveredWidgets(view);
    const bool hidden = covered > 0;
    Gather(view);
    GatherModels(view);
    if (!hidden && view.camera.camera && (!mItems.empty() || !view.models.empty())) {
        const glm::mat4 lightMatrix = LightMatrix(view);
        if (mShadows) {
            DrawShadowMap(view, lightMatrix);
        }
        // At a reduced scale the view goes into a smaller target first and is stretched over the window.
        const glm::ivec2 scaled =
            glm::max(glm::ivec2(glm::vec2(view.screen) * mQuality.resolutionScale), glm::ivec2(1));
        const bool reduced = scaled != view.screen && SceneTarget(scaled);
        if (reduced) {
            glBindFramebuffer(GL_FRAMEBUFFER, mSceneFbo);
            glViewport(0, 0, scaled.x, scaled.y);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            State(2);
        }
        DrawMeshes(view, view.camera, mShadows ? &lightMatrix : nullptr, reduced ? scaled : view.screen);
        if (!view.models.empty()) DrawModels(view, view.camera, reduced ? scaled : view.screen);
        AddStats(mBillboards->DrawWorld(view, view.camera));
        if (reduced) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, mSceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, scaled.x, scaled.y, 0, 0, view.screen.x, view.screen.y,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, view.screen.x, view.screen.y);
            State(4);
        }
    }

    if (!hidden && view.camera.camera) AddStats(mBillboards->DrawOverlay(view));
    BeginWidgets(view);
    for (size_t index = covered > 0 ? covered - 1 : 0; index < view.widgets.size(); ++index) {
        const WidgetDraw& w = view.widgets[index];
        if (w.colour.w <= 0.0f) continue;
        glm::vec4 r(w.drawRect.min, w.drawRect.size);
        float margin = 0.0f, corner = 0.0f, shadow = 0.0f;
        glm::vec4 outline(0.0f), uv(0.0f, 0.0f, 1.0f, 1.0f);
        const glm::vec4* icon = w.kind != WidgetKind::Text && mIconTexture ? mIcons.Find(w.sprite) : nullptr;
        // An icon the picture lacks is left out rather than painted as a block over its button.
        if (w.kind == WidgetKind::Icon && !icon) continue;
        if (icon) {
            if (r.z <= 0.0f || r.w <= 0.0f) continue;
            uv = *icon;
            glBindTexture(GL_TEXTURE_2D, mIconTexture);
            UseUi(mUiGlyph);
            State();
        } else if (w.kind == WidgetKind::Text) {
            const int pixels = std::max(1, static_cast<int>(w.fontPixels + 0.5f));
            const int wrap = std::max(1, static_cast<int>(w.rect.size.x));
            const GpuText* t = Text(w.text, pixels, wrap);
            if (!t) continue;
            // Centred in the label's rectangle (or from its top-left corner), on whole pixels so
            // glyphs stay sharp; a tween or a pressed button scales it (drawRect against the
            // laid-out rect).
            const float scale = w.rect.size.x > 0.0f ? w.drawRect.size.x / w.rect.size.x : 1.0f;
            const glm::vec2 size = glm::vec2(static_cast<float>(t->width), static_cast<float>(t->height)) * scale;
            const glm::vec2 textCorner = w.leftAligned ? w.drawRect.min : w.drawRect.Centre() - size * 0.5f;
            const glm::vec2 at = scale == 1.0f ? glm::floor(textCorner) : textCorner;
            r = glm::vec4(at, size);
            if (w.outlined) {
                // Light text gets a dark ring and dark text a light one: it reads on any background.
                const float shade = (w.colour.x + w.colour.y + w.colour.z) / 3.0f > 0.5f ? 0.05f : 0.95f;
                outline = glm::vec4(glm::vec3(shade), 0.8f);
                margin = 3.0f;
            }
            glBindTexture(GL_TEXTURE_2D, t->texture);
            UseUi(w.outlined ? mUiOutlined : mUiGlyph);
            State();
        } else {
            if (r.z <= 0.0f || r.w <= 0.0f) continue;
            corner = std::min(w.corner, std::min(r.z, r.w) * 0.5f);
            shadow = w.shadow;
            margin = shadow * 1.5f;
            // Square, unshadowed and on whole pixels, a box has no edge to smooth: a plain fill.
            const bool flat = corner <= 0.0f && shadow <= 0.0f && glm::fract(r) == glm::vec4(0.0f);
            UseUi(flat ? mUiFlat : mUiBox);
            if (!flat && shadow <= 0.0f && !w.inset.camera && DrawSplitBox(r, corner, w.colour)) continue;
        }
        const glm::vec4 quad(glm::vec2(r) - margin, glm::vec2(r.z, r.w) + 2.0f * margin);
        glUniform4fv(mUi->rect, 1, glm::value_ptr(r));
        glUniform4fv(mUi->colour, 1, glm::value_ptr(w.colour));
        glUniform4fv(mUi->quad, 1, glm::value_ptr(quad));
        State(3);
        if (mUi == &mUiBox) {
            glUniform1f(mUi->corner, corner);
            glUniform1f(mUi->shadow, shadow);
            State(2);
        } else if (mUi != &mUiFlat) {
            glUniform4fv(mUi->uv, 1, glm::value_ptr(uv));
            State();
        }
        if (mUi == &mUiOutlined) {
            glUniform4fv(mUi->outline, 1, glm::value_ptr(outline));
            State();
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        State();
        ++mStats.drawCalls;
        mStats.triangles += 2;
        if (w.inset.camera && (!mItems.empty() || !view.models.empty())) {
            // What the image's camera sees, inside the image's rectangle (GL counts rows from the
            // bottom), over the image's colour; then the widgets go on above it. No shadows here: the
            // map was drawn around the main camera's view.
            const glm::ivec2 min = glm::ivec2(glm::round(w.drawRect.min));
            const glm::ivec2 size = glm::max(glm::ivec2(glm::round(w.drawRect.size)), glm::ivec2(1));
            const int bottom = view.screen.y - (min.y + size.y);
            const glm::ivec4 rect(min.x, bottom, size.x, size.y);
            if (!PutBackInset(rect)) {
                glViewport(min.x, bottom, size.x, size.y);
                glEnable(GL_SCISSOR_TEST);
                glScissor(min.x, bottom, size.x, size.y);
                glClear(GL_DEPTH_BUFFER_BIT);
                glDisable(GL_BLEND);
                State(4);
                DrawMeshes(view, w.inset, nullptr, size);
                if (!view.models.empty()) DrawModels(view, w.inset, size);
                glDisable(GL_SCISSOR_TEST);
                glViewport(0, 0, view.screen.x, view.screen.y);
                State(2);
                KeepInset(rect);
            }
            BeginWidgets(view);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    Sweep();
    SweepModels();
    mLastStats = mStats;
}

bool Renderer::DrawSplitBox(const glm::vec4& r, float corner, const glm::vec4& colour) {
    // Whole pixels farther than a corner and a pixel from every edge are wholly inside the box: they
    // take the plain fill, and only the ring round them works out the rounded edge.
    const float k = corner + 1.0f;
    const float x0 = std::ceil(r.x + k), x1 = std::floor(r.x + r.z - k);
    const float y0 = std::ceil(r.y + k), y1 = std::floor(r.y + r.w - k);
    if (x1 - x0 < 32.0f || y1 - y0 < 32.0f) return false;  // not worth four more draws
    const std::array<glm::vec4, 4> ring{{{r.x, r.y, r.z, y0 - r.y},
                                         {r.x, y1, r.z, r.y + r.w - y1},
                                         {r.x, y0, x0 - r.x, y1 - y0},
                                         {x1, y0, r.x + r.z - x1, y1 - y0}}};
    UseUi(mUiBox);
    glUniform4fv(mUi->rect, 1, glm::value_ptr(r));
    glUniform4fv(mUi->colour, 1, glm::value_ptr(colour));
    glUniform1f(mUi->corner, corner);
    glUniform1f(mUi->shadow, 0.0f);
    State(4);
    for (const glm::vec4& quad : ring) {
        glUniform4fv(mUi->quad, 1, glm::value_ptr(quad));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        State(2);
    }
    UseUi(mUiFlat);
    const glm::vec4 inside(x0, y0, x1 - x0, y1 - y0);
    glUniform4fv(mUi->colour, 1, glm::value_ptr(colour));
    glUniform4fv(mUi->quad, 1, glm::value_ptr(inside));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    State(3);
    mStats.drawCalls += 5;
    mStats.triangles += 10;
    return true;
}

bool Renderer::PutBackInset(glm::ivec4 rect) {
    if (mInsetFrame == 0 || rect != mInsetRect || mFrame - mInsetFrame >= cInsetEvery) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mInsetFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, rect.z, rect.w, rect.x, rect.y, rect.x + rect.z, rect.y + rect.w, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    State(3);
    return true;
}

void Renderer::KeepInset(glm::ivec4 rect) {
    mInsetFrame = 0;
    const glm::ivec2 size(rect.z, rect.w);
    if (!mInsetFbo) {
        glGenFramebuffers(1, &mInsetFbo);
        glGenRenderbuffers(1, &mInsetColour);
    }
    if (size != mInsetSize) {
        glBindRenderbuffer(GL_RENDERBUFFER, mInsetColour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, mInsetFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mInsetColour);
        mInsetSize = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE ? size : glm::ivec2(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (mInsetSize != size) return;  // nothing can be kept: drawn every frame
    // A part of the window outside it cannot be read back whole.
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.z > mWindowSize.x || rect.y + rect.w > mWindowSize.y) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mInsetFbo);
    glBlitFramebuffer(rect.x, rect.y, rect.x + rect.z, rect.y + rect.w, 0, 0, rect.z, rect.w, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    State(3);
    mInsetRect = rect;
    mInsetFrame = mFrame;
}

// ------------------------------------------------------------------ models

const Renderer::GpuModelMesh* Renderer::UploadModel(const ModelDraw& d) {
    const ModelPrimitive* p = d.primitive;
    auto it = mModelMeshes.find(p);
    if (it != mModelMeshes.end() && it->second.source.lock() == d.data) return &it->second;
    if (it != mModelMeshes.end()) {
        DeleteModelMesh(it->second);
        mModelMeshes.erase(it);
    }
    // 20 floats a vertex: position, normal, uv, colour, joints, weights (see cModelVertex).
    constexpr std::size_t cFloats = 20;
    const std::size_t n = p->positions.size();
    std::vector<float> v(n * cFloats, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* at = &v[i * cFloats];
        const glm::vec3 normal = p->normals.empty() ? glm::vec3(0, 1, 0) : p->normals[i];
        const glm::vec2 uv = p->uvs.empty() ? glm::vec2(0.0f) : p->uvs[i];
        const glm::vec4 colour = p->colours.empty() ? glm::vec4(1.0f) : p->colours[i];
        const glm::vec4 joints = p->joints.empty() ? glm::vec4(0.0f) : glm::vec4(p->joints[i]);
        const glm::vec4 weights = p->weights.empty() ? glm::vec4(1, 0, 0, 0) : p->weights[i];
        const float values[cFloats] = {p->positions[i].x,
                                       p->positions[i].y,
                                       p->positions[i].z,
                                       normal.x,
                                       normal.y,
                                       normal.z,
                                       uv.x,
                                       uv.y,
                                       colour.x,
                                       colour.y,
                                       colour.z,
                                       colour.w,
                                       joints.x,
                                       joints.y,
                                       joints.z,
                                       joints.w,
                                       weights.x,
                                       weights.y,
                                       weights.z,
                                       weights.w};
        std::copy(std::begin(values), std::end(values), at);
    }
    GpuModelMesh g;
    g.source = d.data;
    g.indexCount = static_cast<int>(p->indices.size());
    g.boundsMin = glm::vec3(n ? INFINITY : 0.0f);
    g.boundsMax = glm::vec3(n ? -INFINITY : 0.0f);
    for (const glm::vec3& position : p->positions) {
        g.boundsMin = glm::min(g.boundsMin, position);
        g.boundsMax = glm::max(g.boundsMax, position);
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p->indices.size() * sizeof(std::uint32_t)),
                 p->indices.data(), GL_STATIC_DRAW);
    const int sizes[] = {3, 3, 2, 4, 4, 4};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, static_cast<GLsizei>(cFloats * sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[a]);
    }
    glBindVertexArray(0);
    ++mUploads;
    ++mMeshGeneration;
    return &(mModelMeshes[p] = g);
}

unsigned Renderer::ModelTextureOf(const ModelDraw& d) {
    const ModelTexture* t = d.texture;
    auto it = mModelTextures.find(t);
    if (it != mModelTextures.end() && it->second.source.lock() == d.data) return it->second.texture;
    if (it != mModelTextures.end()) {
        glDeleteTextures(1, &it->second.texture);
        mModelTextures.erase(it);
    }
    GpuModelTexture g;
    g.source = d.data;
    glGenTextures(1, &g.texture);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->rgba.data());
    mModelTextures[t] = g;
    return g.texture;
}

void Renderer::GatherModels(const FrameView& view) {
    mModelBoxes.clear();
    for (const ModelDraw& d : view.models) {
        ModelBox& box = mModelBoxes.emplace_back();
        if (!d.primitive || !d.data || d.primitive->indices.empty()) continue;
        const GpuModelMesh* g = UploadModel(d);
        // A skinned vertex is a weighted mean of its joints' moves of it: inside the box round the rest
        // box moved by each joint.
        glm::vec3 low(INFINITY), high(-INFINITY);
        if (SkinnedDraw(view, d)) {
            for (std::uint32_t j = 0; j < d.jointCount; ++j)
                GrowBox(view.joints[d.firstJoint + j], g->boundsMin, g->boundsMax, low, high);
        } else {
            GrowBox(d.model, g->boundsMin, g->boundsMax, low, high);
        }
        if (!std::isfinite(low.x + low.y + low.z + high.x + high.y + high.z)) {
            // Something not a number in a matrix: drawn wherever the shader puts it.
            low = glm::vec3(-1e30f);
            high = glm::vec3(1e30f);
        }
        box = {(low + high) * 0.5f, (high - low) * 0.5f, true};
    }
}

void Renderer::DrawModels(const FrameView& view, const ViewCamera& camera, glm::ivec2 pixels) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const glm::mat4 viewProjection = camera.projection * camera.view;
    std::array<ModelUniforms, 4> uniforms{};
    std::array<GLint, 4> colours{};
    for (size_t v = 0; v < 4; ++v) {
        const unsigned program = mModelPrograms[v];
        glUseProgram(program);
        glUniformMatrix4fv(U(program, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(U(program, "uLightDirection"), 1, glm::value_ptr(view.lightDirection));
        glUniform3fv(U(program, "uCamera"), 1, glm::value_ptr(camera.position));
        glUniform1f(U(program, "uLight"), view.lightStrength);
        glUniform1f(U(program, "uAmbient"), view.ambient);
        glUniform1i(U(program, "uTexture"), 0);
        State(7);
        uniforms[v] = ModelUniformsOf(program);
        colours[v] = U(program, "uColour");
    }
    glActiveTexture(GL_TEXTURE0);
    // Opaque ones nearest first, so the depth test spares the pixels they hide; see-through ones keep
    // the frame's order, after them.
    const std::array<glm::vec4, 6> planes = FrustumPlanes(viewProjection);
    const float halfPixels = HalfPixels(camera, pixels);
    mModelOrder.clear();
    for (size_t i = 0; i < view.models.size(); ++i) {
        const ModelBox& box = mModelBoxes[i];
        if (!box.drawable || !BoxInside(planes, box.centre, box.extent)) continue;
        // Its box's radius on the screen: a perspective view divides by the distance (w), an
        // orthographic one (the map) does not.
        const glm::vec4 at = viewProjection * glm::vec4(box.centre, 1.0f);
        if (at.w > 1e-4f && glm::length(box.extent) * halfPixels / at.w < cSmallestModel) continue;
        const glm::vec3 to = box.centre - camera.position;
        mModelOrder.emplace_back(view.models[i].colour.w < 0.999f ? INFINITY : glm::dot(to, to), i);
    }
    std::stable_sort(mModelOrder.begin(), mModelOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t current = 4;
    for (const auto& [distance, i] : mModelOrder) {
        const ModelDraw& d = view.models[i];
        const size_t v = (SkinnedDraw(view, d) ? 2 : 0) + (d.texture ? 1 : 0);
        if (v != current) {
            glUseProgram(mModelPrograms[v]);
            current = v;
            State();
        }
        const GpuModelMesh* g = BindModel(view, d, uniforms[v]);
        if (!g) continue;
        glUniform4fv(colours[v], 1, glm::value_ptr(d.colour));
        if (d.texture) glBindTexture(GL_TEXTURE_2D, ModelTextureOf(d));
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++mStats.drawCalls;
        mStats.triangles += g->indexCount / 3;
        State(d.texture ? 5 : 4);
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

Renderer::ModelUniforms Renderer::ModelUniformsOf(unsigned program) {
    return {U(program, "uModel"), U(program, "uJoints")};
}

const Renderer::GpuModelMesh* Renderer::BindModel(const FrameView& view, const ModelDraw& d,
                                                  const ModelUniforms& u) {
    if (!d.primitive || !d.data || d.primitive->indices.empty()) return nullptr;
    const bool skin = SkinnedDraw(view, d);
    const GpuModelMesh* g = UploadModel(d);
    if (skin)
        glUniformMatrix4fv(u.joints, static_cast<GLsizei>(d.jointCount), GL_FALSE,
                           glm::value_ptr(view.joints[d.firstJoint]));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
    glBindVertexArray(g->vao);
    return g;
}

void Renderer::DrawModelShadows(const FrameView& view, const glm::mat4& lightMatrix, unsigned target,
                                bool skinned) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, mShadowMapSize, mShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const unsigned program = mModelDepthPrograms[skinned ? 1 : 0];
    glUseProgram(program);
    glUniformMatrix4fv(U(program, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
    State(4);
    const ModelUniforms uniforms = ModelUniformsOf(program);
    for (const size_t i : mShadowModels) {
        const ModelDraw& d = view.models[i];
        if (SkinnedDraw(view, d) != skinned) continue;
        if (const GpuModelMesh* g = BindModel(view, d, uniforms)) {
            glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
            ++mStats.drawCalls;
            mStats.triangles += g->indexCount / 3;
            State(4);
        }
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, view.screen.x, view.screen.y);
}

void Renderer::DeleteModelMesh(const GpuModelMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
}

void Renderer::SweepModels() {
    // A model's copies go once nothing holds its file any longer.
    std::erase_if(mModelMeshes, [this](auto& entry) {
        if (!entry.second.source.expired()) return false;
        DeleteModelMesh(entry.second);
        ++mMeshGeneration;
        return true;
    });
    std::erase_if(mModelTextures, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        glDeleteTextures(1, &entry.second.texture);
        return true;
    });
}

// Copies the frame just drawn. It has to run before the buffers are swapped, as the back buffer's
// contents are undefined afterwards.
Image Renderer::ReadPixels(int width, int height) const {
    Image image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL's rows start at the bottom; the picture's at the top.
    image.rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // Flips the rows: in an image 3 high, output row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row,
                    &image.rgba[static_cast<size_t>(y) * row]);
    return image;
}

}  // namespace fd::client

namespace fd::client {

void Renderer::AddStats(const BillboardStats& stats) {
    mStats.drawCalls += stats.drawCalls;
    mStats.triangles += stats.triangles;
    mStats.stateChanges += stats.stateChanges;
}

}  // namespace fd::client

namespace fd::client {

Renderer::Renderer(TextRaster& text) : mText(text) {}

}  // namespace fd::client
