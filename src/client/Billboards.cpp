// Billboards: each particle is a function of its system's age and its own index, hashed, so a system
// needs no state of its own; the quads go up in one buffer and one instanced draw a pass.
#include "client/Billboards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "client/Gl.h"
#include "engine/view/FrameView.h"

namespace fd::client {

namespace {

// Turns a frame's particle systems and markers into quads and draws them with OpenGL.
// WorldBillboards and EdgeBillboards build a list from the view alone, so nothing about a particle
// is carried from one frame to the next. BillboardRenderer hands either list to Submit with a
// matrix and the right and up directions that span a quad, which lets one shader serve both world
// units and screen pixels. The two draws share mQuads, each refilling it, and Submit puts back the
// GL state it saved.
constexpr float cPi = 3.14159265f;

// Particles a system shows, by effect.
constexpr int cMarkerSparks = 24;
// Sparkle runs the same code as Marker, just with fewer sparks.
constexpr int cSparkleSparks = 14;
constexpr int cSprayDrops = 64;
constexpr int cConfettiBits = 160;

// The alpha here is a placeholder for the sparks: Sparks overwrites it with the fade.
constexpr glm::vec4 cGold{1.0f, 0.82f, 0.3f, 1.0f};
constexpr glm::vec4 cBeacon{1.0f, 0.78f, 0.25f, 0.55f};
constexpr glm::vec4 cArrowColour{1.0f, 0.55f, 0.1f, 1.0f};
constexpr glm::vec4 cWater{0.75f, 0.88f, 1.0f, 0.85f};
constexpr std::array<glm::vec4, 5> cPaperColours = {{{0.95f, 0.25f, 0.3f, 1.0f},
                                                     {0.25f, 0.6f, 0.95f, 1.0f},
                                                     {1.0f, 0.85f, 0.2f, 1.0f},
                                                     {0.35f, 0.85f, 0.4f, 1.0f},
                                                     {0.8f, 0.4f, 0.9f, 1.0f}}};

/// 0..1 from a particle's index, a salt and its system's seed.
float Hash(std::uint32_t i, std::uint32_t salt, std::uint32_t seed) {
    // Each property of a particle takes its own salt, so its angle says nothing about its radius.
    // Unsigned arithmetic wraps by definition, and the shifts and multiplications after it spread
    // neighbouring indices apart.
    std::uint32_t x = i * 0x9E3779B1u ^ salt * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and 1
    // is not reached.
    return static_cast<float>(x & 0xFFFFFFu) / 16777216.0f;
}

/// Systems in different places do not twinkle in step.
std::uint32_t SeedOf(glm::vec3 p) {
    // Positions in the same cell, a seventh of a unit wide, share a seed: x of 1.0 and 1.1 both
    // give 7, and 1.2 gives 8. Height is left out. A system that moves into another cell gets a
    // new seed, and its particles jump.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(p.x * 7.0f)) * 73856093) ^
           static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(p.z * 7.0f)) * 83492791);
}

// Floor rather than truncation, so negative values wrap upwards: 2.25 gives 0.25 and -0.25 gives
// 0.75.
float Fract(float v) {
    return v - std::floor(v);
}

// Packs the values in the order the vertex attributes read them: centre with size, colour, then
// rotation, shape, aspect and upright. The flag becomes 0 or 1 because the shader compares it with
// 0.5.
Billboard Quad(glm::vec3 centre, float size, glm::vec4 colour, float rotation, BillboardShape shape,
               float aspect = 1.0f, bool upright = false) {
    return Billboard{{centre.x, centre.y, centre.z},
                     size,
                     {colour.x, colour.y, colour.z, colour.w},
                     rotation,
                     static_cast<float>(shape),
                     aspect,
                     upright ? 1.0f : 0.0f};
}

/// Gold sparks rising round the spot and fading, each twinkling.
void Sparks(glm::vec3 at, float t, int count, std::uint32_t seed, std::vector<Billboard>& out) {
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::uint32_t>(k);
        // One rise takes 1/0.45, about 2.2 seconds, and then starts over. The hashed offset
        // spreads the sparks along it, so they do not leave the ground together.
        const float phase = Fract(t * 0.45f + Hash(i, 0, seed));
        const float angle = Hash(i, 1, seed) * 2.0f * cPi + t * 0.6f;
        const float radius = 0.25f + 0.45f * Hash(i, 2, seed);
        const glm::vec3 p = at + glm::vec3(std::cos(angle) * radius, 0.1f + phase * 1.8f, std::sin(angle) * radius);
        const float twinkle = 0.6f + 0.4f * std::sin(t * 7.0f + Hash(i, 3, seed) * 6.28f);
        glm::vec4 c = glm::mix(cGold, glm::vec4(1.0f), Hash(i, 4, seed) * 0.5f);
        // Zero at both ends of the rise and full halfway, which hides the jump from the top back
        // to the bottom.
        c.w = std::sin(phase * cPi);
        // A spark shrinks to 40% of its size as it rises. Halfway up, with the twinkle at 1, it
        // measures 0.2 * 0.7 = 0.14.
        out.push_back(Quad(p, 0.2f * twinkle * (1.0f - 0.6f * phase), c, 0.0f, cGlow));
    }
}

/// Drops thrown up and out from the nozzle, falling back under gravity.
void Spray(glm::vec3 at, float t, std::uint32_t seed, std::vector<Billboard>& out) {
    for (int k = 0; k < cSprayDrops; ++k) {
        const auto i = static_cast<std::uint32_t>(k);
        // Seconds since the drop left the nozzle, from 0 up to 0.9. A cycle lasts 1/1.1, about
        // 0.91 seconds, so the flight runs at nearly real speed.
        const float flight = Fract(t * 1.1f + Hash(i, 0, seed)) * 0.9f;
        const float angle = Hash(i, 1, seed) * 2.0f * cPi;
        const float out_ = 1.2f + 0.9f * Hash(i, 2, seed);
        const float up = 3.0f + 0.8f * Hash(i, 3, seed);
        // 4.9 is half of gravity in metres per second squared. A drop with an upward speed of 3.4
        // peaks about 0.89 above the spot and ends at 0.3 + 3.06 - 3.97, about 0.61 below it.
        const glm::vec3 p = at + glm::vec3(std::cos(angle) * out_ * flight,
                                           0.3f + up * flight - 4.9f * flight * flight,
                                           std::sin(angle) * out_ * flight);
        out.push_back(Quad(p, 0.09f, cWater, 0.0f, cDrop));
    }
}

/// Paper bits falling and fluttering over a few metres round the spot, from its start on.
void Confetti(glm::vec3 at, float age, std::uint32_t seed, std::vector<Billboard>& out) {
    for (int k = 0; k < cConfettiBits; ++k) {
        const auto i = static_cast<std::uint32_t>(k);
        const float speed = 0.7f + 0.6f * Hash(i, 0, seed);
        // Dividing by the 4.5 units of the drop makes speed a true rate: at 1 a bit needs 4.5
        // seconds from top to bottom. The hashed offset has bits at all heights from age 0 on, and
        // each starts again at the top.
        const float fall = Fract(age * speed / 4.5f + Hash(i, 1, seed));
        const float sway = 0.3f * std::sin(age * 2.0f + Hash(i, 2, seed) * 6.28f);
        const glm::vec3 p = at + glm::vec3((Hash(i, 3, seed) - 0.5f) * 5.0f + sway, 2.2f - fall * 4.5f,
                                           (Hash(i, 4, seed) - 0.5f) * 2.0f);
        // Chosen by index, so the colours come in equal shares: 160 bits over 5 colours is 32 of
        // each.
        const glm::vec4 c = cPaperColours[i % cPaperColours.size()];
        // The turning rate lies between -2 and 2 radians a second, so bits spin both ways.
        const float spin = age * 4.0f * (Hash(i, 5, seed) - 0.5f) + Hash(i, 6, seed) * 6.28f;
        // Used as the quad's aspect, which squashes its height after the rotation, like paper
        // tipping towards its edge. The floor of 0.35 keeps a bit from vanishing.
        const float flutter = 0.35f + 0.65f * std::abs(std::sin(age * 5.0f + Hash(i, 7, seed) * 6.28f));
        out.push_back(Quad(p, 0.1f, c, spin, cPaper, flutter));
    }
}

/// The rotation that turns the arrow shape (pointing up its quad) to point along `angle` (radians,
/// screen axes with y down) on a quad whose up is the screen's up.
float ScreenArrowRotation(float angle) {
    // The unturned tip is at (0, 1). Angle 0 gives a rotation of -pi/2, which brings it to (1, 0),
    // the screen's right; angle pi/2 gives -pi, which points it down the screen.
    return -angle - 0.5f * cPi;
}

// Both shaders are given after the version line (cGlslHead), as the renderer's are.
const char* cVertex = R"(layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aShape;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColour;
flat out int vShape;
void main() {
    vec2 c = aCorner * 2.0 - 1.0;
    float s = sin(aShape.x), k = cos(aShape.x);
    vec2 r = vec2(c.x * k - c.y * s, c.x * s + c.y * k) * vec2(1.0, aShape.z);
    vec3 right = uRight;
    vec3 up = uUp;
    if (aShape.w > 0.5) {
        vec3 level = vec3(uRight.x, 0.0, uRight.z);
        right = length(level) > 1e-4 ? normalize(level) : vec3(1.0, 0.0, 0.0);
        up = vec3(0.0, 1.0, 0.0);
    }
    vec3 p = aCentre.xyz + (right * r.x + up * r.y) * aCentre.w * 0.5;
    gl_Position = uViewProjection * vec4(p, 1.0);
    vUv = c;
    vColour = aColour;
    vShape = int(aShape.y + 0.5);
}
)";

// Premultiplied output; glows and beams add more light than they cover.
const char* cFragment = R"(in vec2 vUv;
in vec4 vColour;
flat in int vShape;
out vec4 oColour;
bool InArrow(vec2 p) {
    if (p.y >= -0.15 && p.y <= 1.0 && abs(p.x) <= (1.0 - p.y) * 0.75) return true;
    return p.y >= -1.0 && p.y < -0.15 && abs(p.x) <= 0.32;
}
void main() {
    vec4 c = vColour;
    float r = length(vUv);
    if (vShape == 0) {
        float core = exp(-9.0 * r * r);
        float glint = max(0.0, 1.0 - abs(vUv.x) * 9.0) * max(0.0, 1.0 - abs(vUv.y)) +
                      max(0.0, 1.0 - abs(vUv.y) * 9.0) * max(0.0, 1.0 - abs(vUv.x));
        float a = c.a * clamp(core + 0.6 * glint, 0.0, 1.0);
        if (a < 0.004) discard;
        oColour = vec4(c.rgb * a, a * 0.4);
    } else if (vShape == 1) {
        oColour = vec4(c.rgb * c.a, c.a);
    } else if (vShape == 2) {
        if (InArrow(vUv * 1.18)) oColour = vec4(c.rgb * c.a, c.a);
        else if (InArrow(vUv)) oColour = vec4(vec3(0.12, 0.06, 0.0) * c.a, c.a);
        else discard;
    } else if (vShape == 3) {
        float across = 1.0 - abs(vUv.x);
        float a = c.a * across * across * (0.35 + 0.65 * (0.5 - 0.5 * vUv.y)) * smoothstep(1.0, 0.7, vUv.y);
        if (a < 0.004) discard;
        oColour = vec4(c.rgb * a, a * 0.5);
    } else {
        float a = c.a * smoothstep(1.0, 0.55, r);
        if (a < 0.004) discard;
        oColour = vec4(c.rgb * a, a);
    }
}
)";

}  // namespace

// Appends particles first and markers last, and the list order is also the drawing order.
void WorldBillboards(const FrameView& view, std::vector<Billboard>& out) {
    out.clear();
    const auto t = static_cast<float>(view.time);
    for (const ParticleDraw& p : view.particles) {
        const std::uint32_t seed = SeedOf(p.position);
        switch (p.effect) {
            case ParticleEffect::Marker: Sparks(p.position, t, cMarkerSparks, seed, out); break;
            case ParticleEffect::Sparkle: Sparks(p.position, t, cSparkleSparks, seed, out); break;
            case ParticleEffect::Spray: Spray(p.position, t, seed, out); break;
            // Confetti runs on the system's own age where the other effects use the view's time.
            case ParticleEffect::Confetti: Confetti(p.position, p.age, seed, out); break;
        }
    }
    for (const MarkerDraw& m : view.markers) {
        // A tall beam seen over furniture and down the street, and the arrow floating over the spot.
        const float beamWidth = 0.7f;
        // Size is the width and aspect scales the height, so 0.7 * (cMarkerBeaconHeight / 0.7)
        // gives back the full height. Raising the centre by half of it puts the beam's foot on the
        // marker. Upright keeps it vertical when the camera tilts.
        out.push_back(Quad(m.position + glm::vec3(0.0f, cMarkerBeaconHeight * 0.5f, 0.0f), beamWidth, cBeacon, 0.0f,
                           cBeam, cMarkerBeaconHeight / beamWidth, true));
        const float arrow = 0.7f;
        // The shape points up, so a rotation of pi turns it down. Raised by half its size, its tip
        // touches m.arrow.
        out.push_back(Quad(m.arrow + glm::vec3(0.0f, arrow * 0.5f, 0.0f), arrow, cArrowColour, cPi, cArrow, 1.0f,
                           true));
    }
    // The instance buffer has room for exactly this many quads, and Submit uploads the list
    // without checking. The end of the list is what gets cut, so markers go before particles.
    if (out.size() > cMaxBillboards) out.resize(cMaxBillboards);
}

// Works in pixels: the centre is the marker's screen point and the size is 44 layout units scaled
// to the screen. Markers in view are skipped, as their beam and arrow are drawn in the world.
void EdgeBillboards(const FrameView& view, std::vector<Billboard>& out) {
    out.clear();
    const float scale = LayoutScale(view.screen);
    for (const MarkerDraw& m : view.markers)
        if (!m.onScreen)
            out.push_back(Quad(glm::vec3(m.screenPoint, 0.0f), 44.0f * scale, cArrowColour,
                               ScreenArrowRotation(m.edgeAngle), cArrow));
    if (out.size() > cMaxBillboards) out.resize(cMaxBillboards);
}

// Needs a current GL context. The program comes first, so a shader that fails to link returns its
// error before any buffer exists.
Result<std::unique_ptr<BillboardRenderer>> BillboardRenderer::Create() {
    std::unique_ptr<BillboardRenderer> r(new BillboardRenderer());
    std::string error;
    r->mProgram = LinkProgram(cVertex, cFragment, "billboard ", error);
    if (!r->mProgram) return Fail(std::move(error));
    r->mViewProjection = glGetUniformLocation(r->mProgram, "uViewProjection");
    r->mRight = glGetUniformLocation(r->mProgram, "uRight");
    r->mUp = glGetUniformLocation(r->mProgram, "uUp");

    // The corner order suits a triangle strip; the vertex shader maps 0..1 to -1..1.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &r->mVao);
    glBindVertexArray(r->mVao);
    glGenBuffers(1, &r->mCornerVbo);
    glBindBuffer(GL_ARRAY_BUFFER, r->mCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // A vertex attribute remembers the buffer bound at this call, so the corner buffer must still
    // be bound here and the instance buffer for the loop below.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &r->mInstanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, r->mInstanceVbo);
    // Reserves the full capacity once without data; Submit then overwrites the front of it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cMaxBillboards * sizeof(Billboard)), nullptr,
                 GL_STREAM_DRAW);
    // Attributes 1 to 3 read four floats each at byte offsets 0, 16 and 32, so Billboard must stay
    // twelve packed floats in this order, matching the locations in cVertex.
    for (GLuint a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>((a - 1) * 4 * sizeof(float))));
        // Advances once a quad instead of once a corner, so the four corners share one Billboard.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return r;
}

// Needs the GL context to be current still. Names that are zero are skipped.
BillboardRenderer::~BillboardRenderer() {
    if (mInstanceVbo) glDeleteBuffers(1, &mInstanceVbo);
    if (mCornerVbo) glDeleteBuffers(1, &mCornerVbo);
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mProgram) glDeleteProgram(mProgram);
}

// Takes at most cMaxBillboards quads, a matrix of 16 floats in column order and two vectors of 3
// floats.
BillboardStats BillboardRenderer::Submit(const std::vector<Billboard>& quads, const float* viewProjection,
                                         const float* right, const float* up, bool depthTested) {
    BillboardStats stats;
    // Returns before any GL call, with the statistics as they were constructed.
    if (quads.empty()) return stats;
    // What the renderer's own passes rely on is put back as it was found.
    GLint program = 0, vao = 0, buffer = 0;
    GLboolean depthMask = GL_TRUE;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    const GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST),
                    cull = glIsEnabled(GL_CULL_FACE);
    GLint blendSource = GL_ONE, blendDestination = GL_ZERO;
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSource);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDestination);
    glUseProgram(mProgram);
    glUniformMatrix4fv(mViewProjection, 1, GL_FALSE, viewProjection);
    glUniform3fv(mRight, 1, right);
    glUniform3fv(mUp, 1, up);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads.size() * sizeof(Billboard)), quads.data());
    glEnable(GL_BLEND);
    // The fragment shader has already multiplied colour by alpha, so the source factor is one.
    // Writing a smaller alpha than was used for the colour makes a quad glow: a beam at 0.4 writes
    // 0.2, and 80% of what lies behind stays.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (depthTested) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    // The quads are translucent, so they must not hide one another or later drawing through the
    // depth buffer. In the world pass they are still tested against it.
    glDepthMask(GL_FALSE);
    // The overlay's up direction points along negative y and reverses the winding, so culling
    // could drop quads.
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
    glDepthMask(depthMask);
    if (!blend) glDisable(GL_BLEND);
    glBlendFunc(static_cast<GLenum>(blendSource), static_cast<GLenum>(blendDestination));
    if (depth) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    glBindVertexArray(static_cast<GLuint>(vao));
    // Restored apart from the vertex array, which does not include the array buffer binding.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    glUseProgram(static_cast<GLuint>(program));
    stats.drawCalls = 1;
    // A strip of four corners makes two triangles.
    stats.triangles = static_cast<long>(quads.size()) * 2;
    stats.stateChanges = 24;
    stats.quads = quads.size();
    return stats;
}

BillboardStats BillboardRenderer::DrawWorld(const FrameView& view, const ViewCamera& camera) {
    WorldBillboards(view, mQuads);
    const glm::mat4 clip = camera.projection * camera.view;
    // The camera's right and up in the world: the rows of its view matrix.
    const glm::vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
    // glm indexes the column first, so a fixed second index walks along a row. The rows of the
    // rotation are the camera's axes because its inverse is its transpose.
    const glm::vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
    return Submit(mQuads, glm::value_ptr(clip), glm::value_ptr(right), glm::value_ptr(up), true);
}

BillboardStats BillboardRenderer::DrawOverlay(const FrameView& view) {
    EdgeBillboards(view, mQuads);
    // Bottom is the screen's height and top is 0, so y grows downwards from the upper left corner,
    // as the markers' screen points expect. Depth 0 lies inside the range -1 to 1.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(view.screen.x), static_cast<float>(view.screen.y),
                                        0.0f, -1.0f, 1.0f);
    // With y growing downwards, up has to be negative for a quad's top to face the screen's top;
    // ScreenArrowRotation counts on this.
    const glm::vec3 right(1.0f, 0.0f, 0.0f), up(0.0f, -1.0f, 0.0f);
    return Submit(mQuads, glm::value_ptr(pixels), glm::value_ptr(right), glm::value_ptr(up), false);
}

}  // namespace fd::client
