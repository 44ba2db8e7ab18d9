// Two passes: meshes with depth (opaque first, then see-through ones), then widgets in paint order
// with blending. Uniform locations are looked up once per program.
#include "client/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "client/TextRaster.h"
#include "engine/media/Mesh.h"
#include "engine/view/FrameView.h"

namespace fd::client {

namespace {

const char* cMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* cMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uCamera;
uniform mat4 uLightMatrix;
uniform sampler2DShadow uShadow;
uniform int uShadows;
uniform vec4 uColour;
uniform vec3 uLightDirection;
uniform float uLight;
uniform float uAmbient;
out vec4 oColour;
void main() {
    vec3 n = normalize(vNormal);
    // Two-sided: the side that faces the camera is the one lit.
    if (dot(n, uCamera - vWorld) < 0.0) n = -n;
    float direct = max(dot(n, -uLightDirection), 0.0);
    if (uShadows != 0 && direct > 0.0) {
        // 3 x 3 samples of the light's depth map soften the shadow's edge; outside the map is lit.
        vec4 p = uLightMatrix * vec4(vWorld, 1.0);
        vec3 q = p.xyz / p.w * 0.5 + 0.5;
        if (q.x > 0.0 && q.x < 1.0 && q.y > 0.0 && q.y < 1.0 && q.z < 1.0) {
            float texel = 1.0 / float(textureSize(uShadow, 0).x);
            float bias = 0.0015 + 0.004 * (1.0 - direct);
            float seen = 0.0;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    seen += texture(uShadow, vec3(q.xy + vec2(i, j) * texel, q.z - bias));
            direct *= seen / 9.0;
        }
    }
    float lit = uAmbient + uLight * direct;
    oColour = vec4(uColour.rgb * lit, uColour.a);
}
)";

const char* cDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMatrix;
uniform mat4 uModel;
void main() {
    gl_Position = uLightMatrix * uModel * vec4(aPosition, 1.0);
}
)";

const char* cDepthFragment = R"(#version 330 core
void main() {}
)";

constexpr int cShadowMapSize = 1024;
constexpr float cShadowHalfExtent = 25.0f;  // metres around the point the camera looks at
constexpr float cShadowLookAhead = 12.0f;

const char* cUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vec2 p = uRect.xy + aCorner * uRect.zw;
    vUv = aCorner;
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* cUiFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColour;
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 oColour;
void main() {
    vec4 c = uColour;
    if (uTextured != 0) c.a *= texture(uTexture, vUv).a;
    oColour = c;
}
)";

unsigned Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader did not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned Link(const char* vertex, const char* fragment, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shaders did not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

GLint U(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

/// Smooth normals from the triangles when a mesh has none.
std::vector<glm::vec3> NormalsOf(const Mesh& mesh) {
    if (mesh.normals.size() == mesh.positions.size()) return mesh.normals;
    std::vector<glm::vec3> n(mesh.positions.size(), glm::vec3(0.0f));
    const auto tris = mesh.AllTriangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3 &a = mesh.positions[tris[i]], &b = mesh.positions[tris[i + 1]],
                        &c = mesh.positions[tris[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) n[tris[i + static_cast<size_t>(k)]] += face;
    }
    for (auto& v : n) v = glm::length(v) > 0.0f ? glm::normalize(v) : glm::vec3(0, 1, 0);
    return n;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(TextRaster& text, std::string& error) {
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, this context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer(text));
    r->mMeshProgram = Link(cMeshVertex, cMeshFragment, error);
    if (!r->mMeshProgram) return nullptr;
    r->mUiProgram = Link(cUiVertex, cUiFragment, error);
    if (!r->mUiProgram) return nullptr;
    r->mDepthProgram = Link(cDepthVertex, cDepthFragment, error);
    if (!r->mDepthProgram) return nullptr;
    glGenTextures(1, &r->mShadowMap);
    glBindTexture(GL_TEXTURE_2D, r->mShadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, cShadowMapSize, cShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &r->mShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, r->mShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r->mShadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // Without a usable depth target the picture is drawn without shadows.
    r->mShadowsPossible = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    r->mShadows = r->mShadowsPossible;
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
    glDeleteBuffers(1, &mQuadVbo);
    glDeleteProgram(mMeshProgram);
    glDeleteProgram(mUiProgram);
    glDeleteProgram(mDepthProgram);
    glDeleteFramebuffers(1, &mShadowFbo);
    glDeleteTextures(1, &mShadowMap);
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
    if (!mesh->Validate().empty()) return nullptr;
    const std::vector<glm::vec3> normals = NormalsOf(*mesh);
    std::vector<float> vertices;
    vertices.reserve(mesh->positions.size() * 6);
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const glm::vec3 p = mesh->positions[i], n = normals[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    const std::vector<std::uint32_t> indices = mesh->AllTriangles();
    ++mUploads;
    GpuMesh g;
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
        glBindTexture(GL_TEXTURE_2D, g.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.rgba.data());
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
        } else {
            ++it;
        }
    }
}

glm::mat4 Renderer::LightMatrix(const FrameView& view) {
    // An orthographic box along the light, around the spot a little ahead of the camera.
    const glm::mat4 pose = glm::inverse(view.camera.view);
    const glm::vec3 centre = glm::vec3(pose[3]) + glm::vec3(pose[2]) * cShadowLookAhead;
    const glm::vec3 dir = view.lightDirection;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAtLH(centre - dir * 60.0f, centre, up);
    const float e = cShadowHalfExtent;
    return glm::orthoLH_NO(-e, e, -e, e, 1.0f, 120.0f) * lightView;
}

void Renderer::DrawShadowMap(const FrameView& view, const glm::mat4& lightMatrix) {
    glBindFramebuffer(GL_FRAMEBUFFER, mShadowFbo);
    glViewport(0, 0, cShadowMapSize, cShadowMapSize);
    glEnable(GL_DEPTH_TEST);  // the map keeps the nearest surface to the light
    glDepthFunc(GL_LESS);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(mDepthProgram);
    glUniformMatrix4fv(U(mDepthProgram, "uLightMatrix"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
    const GLint model = U(mDepthProgram, "uModel");
    for (const MeshDraw& m : view.meshes) {
        // See-through things (trigger volumes shown faintly) cast no shadow.
        if (m.colour.w < 0.999f || !m.mesh) continue;
        const GpuMesh* g = Upload(m.mesh);
        if (!g || g->indexCount == 0) continue;
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m.model));
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, view.screen.x, view.screen.y);
}

void Renderer::DrawMeshes(const FrameView& view, const ViewCamera& camera, const glm::mat4* lightMatrix) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // level meshes are not all wound one way; lighting is two-sided
    glUseProgram(mMeshProgram);
    const bool shadows = lightMatrix != nullptr;
    if (shadows)
        glUniformMatrix4fv(U(mMeshProgram, "uLightMatrix"), 1, GL_FALSE, glm::value_ptr(*lightMatrix));
    glUniform1i(U(mMeshProgram, "uShadows"), shadows ? 1 : 0);
    glUniform1i(U(mMeshProgram, "uShadow"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mShadowMap);
    glActiveTexture(GL_TEXTURE0);
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(U(mMeshProgram, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(U(mMeshProgram, "uLightDirection"), 1, glm::value_ptr(view.lightDirection));
    glUniform3fv(U(mMeshProgram, "uCamera"), 1, glm::value_ptr(camera.position));
    glUniform1f(U(mMeshProgram, "uLight"), view.lightStrength);
    glUniform1f(U(mMeshProgram, "uAmbient"), view.ambient);
    const GLint model = U(mMeshProgram, "uModel"), normal = U(mMeshProgram, "uNormalMatrix"),
                colour = U(mMeshProgram, "uColour");
    for (int pass = 0; pass < 2; ++pass) {
        const bool seeThrough = pass == 1;
        if (seeThrough) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        for (const MeshDraw& m : view.meshes) {
            if ((m.colour.w < 0.999f) != seeThrough || !m.mesh) continue;
            const GpuMesh* g = Upload(m.mesh);
            if (!g || g->indexCount == 0) continue;
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m.model)));
            glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m.model));
            glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(colour, 1, glm::value_ptr(m.colour));
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::BeginWidgets(const FrameView& view) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(mUiProgram);
    glUniform2f(U(mUiProgram, "uScreen"), static_cast<float>(view.screen.x),
                static_cast<float>(view.screen.y));
    glUniform1i(U(mUiProgram, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(mQuadVao);
}

void Renderer::Draw(const FrameView& view) {
    ++mFrame;
    glViewport(0, 0, view.screen.x, view.screen.y);
    glClearColor(view.clearColour.x, view.clearColour.y, view.clearColour.z, view.clearColour.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (view.camera.camera && !view.meshes.empty()) {
        const glm::mat4 lightMatrix = LightMatrix(view);
        if (mShadows) DrawShadowMap(view, lightMatrix);
        DrawMeshes(view, view.camera, mShadows ? &lightMatrix : nullptr);
    }

    BeginWidgets(view);
    const GLint rect = U(mUiProgram, "uRect"), colour = U(mUiProgram, "uColour"),
                textured = U(mUiProgram, "uTextured");
    for (const WidgetDraw& w : view.widgets) {
        if (w.colour.w <= 0.0f) continue;
        glm::vec4 r(w.drawRect.min, w.drawRect.size);
        if (w.kind == WidgetKind::Text) {
            const int pixels = std::max(1, static_cast<int>(w.fontPixels + 0.5f));
            const int wrap = std::max(1, static_cast<int>(w.rect.size.x));
            const GpuText* t = Text(w.text, pixels, wrap);
            if (!t) continue;
            // Centred in the label's rectangle, on whole pixels so glyphs stay sharp.
            const glm::vec2 size(static_cast<float>(t->width), static_cast<float>(t->height));
            const glm::vec2 at = glm::floor(w.leftAligned ? w.rect.min : w.rect.Centre() - size * 0.5f);
            r = glm::vec4(at, size);
            glBindTexture(GL_TEXTURE_2D, t->texture);
            glUniform1i(textured, 1);
        } else {
            if (r.z <= 0.0f || r.w <= 0.0f) continue;
            glUniform1i(textured, 0);
        }
        glUniform4fv(rect, 1, glm::value_ptr(r));
        glUniform4fv(colour, 1, glm::value_ptr(w.colour));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        if (w.inset.camera && !view.meshes.empty()) {
            // What the image's camera sees, inside the image's rectangle (GL counts rows from the
            // bottom), over the image's colour; then the widgets go on above it.
            const glm::ivec2 min = glm::ivec2(glm::round(w.drawRect.min));
            const glm::ivec2 size = glm::max(glm::ivec2(glm::round(w.drawRect.size)), glm::ivec2(1));
            const int bottom = view.screen.y - (min.y + size.y);
            glViewport(min.x, bottom, size.x, size.y);
            glEnable(GL_SCISSOR_TEST);
            glScissor(min.x, bottom, size.x, size.y);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_BLEND);
            DrawMeshes(view, w.inset, nullptr);
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, view.screen.x, view.screen.y);
            BeginWidgets(view);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    Sweep();
}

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
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row,
                    &image.rgba[static_cast<size_t>(y) * row]);
    return image;
}

}  // namespace fd::client
