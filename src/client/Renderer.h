// Draws the view's frame with OpenGL 3.3 core: the meshes lit by one directional light (casting
// shadows) and ambient light, then the widgets over them. Needs a current GL context for its life.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "client/Png.h"

namespace fd {
struct FrameView;
struct ViewCamera;
struct Mesh;
}  // namespace fd

namespace fd::client {

class TextRaster;

/// What one frame asked of GL: draw calls, triangles drawn, and state changes (program, vertex
/// array, texture and framebuffer binds, switches of blending, depth and scissor state, uniform
/// uploads).
struct RenderStats {
    long drawCalls = 0;
    long triangles = 0;
    long stateChanges = 0;
};

class Renderer {
public:
    /// Compiles the shaders; null with `error` set when the context cannot do GL 3.3 core.
    static std::unique_ptr<Renderer> Create(TextRaster& text, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws `view` into the current framebuffer of `view.screen` pixels.
    void Draw(const FrameView& view);
    /// The framebuffer as it stands (call before the buffers are swapped).
    Image ReadPixels(int width, int height) const;

    /// Meshes whose vertices are on the GPU (each uploaded once, dropped when its mesh is gone).
    size_t CachedMeshes() const { return mMeshes.size(); }
    /// Meshes uploaded since the renderer was made.
    size_t MeshUploads() const { return mUploads; }
    size_t CachedTexts() const { return mTexts.size(); }
    /// Whether meshes cast shadows from the directional light (a depth target could be made).
    bool Shadows() const { return mShadows; }
    /// Turns shadows off (or back on, where a depth target could be made).
    void SetShadows(bool on) { mShadows = on && mShadowFbo != 0 && mShadowsPossible; }
    /// The counts of the last frame drawn.
    const RenderStats& LastFrameStats() const { return mLastStats; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct GpuText {
        unsigned texture = 0;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    explicit Renderer(TextRaster& text) : mText(text) {}
    const GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    const GpuText* Text(const std::string& text, int pixels, int wrap);
    void Sweep();
    static glm::mat4 LightMatrix(const FrameView& view);
    void DrawShadowMap(const FrameView& view, const glm::mat4& lightMatrix);
    /// The frame's meshes as `camera` sees them, into the current viewport; with the shadow map when
    /// `lightMatrix` is given (it has been drawn for this frame).
    void DrawMeshes(const FrameView& view, const ViewCamera& camera, const glm::mat4* lightMatrix);
    void BeginWidgets(const FrameView& view);

    TextRaster& mText;
    unsigned mMeshProgram = 0, mUiProgram = 0, mDepthProgram = 0;
    unsigned mShadowFbo = 0, mShadowMap = 0;
    bool mShadows = false;
    bool mShadowsPossible = false;
    unsigned mQuadVao = 0, mQuadVbo = 0;
    std::map<const Mesh*, GpuMesh> mMeshes;
    std::map<std::tuple<std::string, int, int>, GpuText> mTexts;
    std::uint64_t mFrame = 0;
    size_t mUploads = 0;
    RenderStats mStats, mLastStats;
};

}  // namespace fd::client
