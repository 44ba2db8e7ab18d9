// Draws the view's frame with OpenGL 3.3 core: the meshes lit by one directional light (casting
// shadows) and ambient light, then the widgets over them. Needs a current GL context for its life.
// Meshes are drawn instanced, one draw for the instances of a mesh a pass sees, nearest first; a pass
// skips what is outside its view (the camera's frustum, the shadow map's box).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/Png.h"
#include "engine/base/Result.h"
#include "engine/view/IconAtlas.h"

namespace fd {
struct FrameView;
struct ViewCamera;
struct Mesh;
struct ModelData;
struct ModelDraw;
struct ModelPrimitive;
struct ModelTexture;
}  // namespace fd

namespace fd::client {

class TextRaster;
class BillboardRenderer;
struct BillboardStats;

/// What one frame asked of GL: draw calls, triangles drawn, and state changes (program, vertex
/// array, texture and framebuffer binds, switches of blending, depth and scissor state, uniform
/// uploads).
struct RenderStats {
    long drawCalls = 0;
    long triangles = 0;
    long stateChanges = 0;
};

/// What the graphics settings may trade for speed.
struct RenderQuality {
    /// Shadows from the directional light (only where a depth target could be made).
    bool shadows = true;
    /// The 3D view is drawn at this fraction of the window's pixels (0.25-1) and stretched to it, and the
    /// shadow map's side shrinks with it; the widgets are always drawn at full size.
    float resolutionScale = 1.0f;
};

class Renderer {
public:
    /// Compiles the shaders; fails saying why when the context cannot do GL 3.3 core.
    static Result<std::unique_ptr<Renderer>> Create(TextRaster& text);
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
    /// Shadow maps drawn since the renderer was made (a frame whose casters and box did not change
    /// keeps the last one).
    size_t ShadowMapsDrawn() const { return mShadowMapsDrawn; }
    size_t CachedTexts() const { return mTexts.size(); }
    /// Whether meshes cast shadows from the directional light (a depth target could be made).
    bool Shadows() const { return mShadows; }
    /// Turns shadows off (or back on, where a depth target could be made).
    void SetShadows(bool on) {
        mQuality.shadows = on;
        mShadows = on && mShadowFbo != 0 && mShadowsPossible;
    }
    const RenderQuality& Quality() const { return mQuality; }
    /// Texels a side of the shadow map (it follows the resolution scale).
    int ShadowMapSize() const { return mShadowMapSize; }
    /// Image widgets whose sprite names one of `atlas`'s icons are drawn from its picture, tinted by
    /// their colour. Empty, or an error naming the file (the icons are then drawn as plain images).
    Result<void> SetIcons(const IconAtlas& atlas);
    /// Takes effect from the next frame; the scale is clamped to 0.25-1.
    void SetQuality(const RenderQuality& quality);
    /// The counts of the last frame drawn.
    const RenderStats& LastFrameStats() const { return mLastStats; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  ///< local
    };
    /// One of the frame's meshes, ready to draw: its GPU copy and its bounds in the world.
    struct Item {
        const GpuMesh* mesh;
        const glm::mat4* model;
        glm::vec4 colour;
        glm::vec3 centre, extent;  ///< world box: centre and half size
    };
    /// What one pass draws: the frame's items it sees, grouped into one instanced draw per mesh.
    struct Batch {
        const GpuMesh* mesh;
        int first, count;  ///< into the pass's instances
    };
    /// A mesh program variant and its uniforms, looked up once.
    struct MeshProgram {
        unsigned id = 0;
        int viewProjection = -1, lightMatrix = -1, shadow = -1, camera = -1, lightDirection = -1, light = -1,
            ambient = -1;
    };
    struct GpuText {
        unsigned texture = 0;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    explicit Renderer(TextRaster& text);
    const GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    const GpuText* Text(const std::string& text, int pixels, int wrap);
    void Sweep();
    static glm::mat4 LightMatrix(const FrameView& view);
    /// The frame's items: uploads what is new, drops what cannot be drawn.
    void Gather(const FrameView& view);
    /// The items of `pass` (0 opaque, 1 see-through) inside `clip`'s view volume, into mInstances and
    /// mBatches: opaque ones one batch a mesh, the batches and their instances nearest `eye` first;
    /// see-through ones one by one, farthest first so each blends over what is behind it.
    /// With `halfPixels` (HalfPixels of the pass's camera) above 0, what would cover less than a pixel
    /// is left out.
    void Collect(const glm::mat4& clip, glm::vec3 eye, int pass, float halfPixels = 0.0f);
    void DrawBatches();
    /// The shadow map for this frame, unless the one drawn last holds just that already.
    void DrawShadowMap(const FrameView& view, const glm::mat4& lightMatrix);
    /// The frame's meshes as `camera` sees them, into the current viewport of `pixels`; with the shadow
    /// map when `lightMatrix` is given (it has been drawn for this frame).
    void DrawMeshes(const FrameView& view, const ViewCamera& camera, const glm::mat4* lightMatrix, glm::ivec2 pixels);
    void BeginWidgets(const FrameView& view);
    /// The target the 3D view is drawn into at a reduced resolution scale (made or resized as needed);
    /// false when it cannot be made (the view is then drawn at full size).
    bool SceneTarget(glm::ivec2 size);
    void State(long n = 1) { mStats.stateChanges += n; }
    void AddStats(const BillboardStats& stats);

    // Models (FrameView::models): their own program, skinned in the vertex shader, with vertex colours
    // and base colour textures; kept apart from the meshes above.
    struct GpuModelMesh {
        std::weak_ptr<const ModelData> source;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  ///< local, in the rest pose
    };
    /// Where one of the frame's models is in the world (a box round every pose its joints give it).
    struct ModelBox {
        glm::vec3 centre{0.0f}, extent{0.0f};
        bool drawable = false;
    };
    struct GpuModelTexture {
        std::weak_ptr<const ModelData> source;
        unsigned texture = 0;
    };
    const GpuModelMesh* UploadModel(const ModelDraw& draw);
    struct ModelUniforms {
        int model, joints;
    };
    static ModelUniforms ModelUniformsOf(unsigned program);
    /// Uploads the draw's primitive if need be, sets a model program's uModel (or, skinned, uJoints) for
    /// it and binds its vertices; null when there is nothing to draw.
    const GpuModelMesh* BindModel(const FrameView& view, const ModelDraw& draw,
                                  const ModelUniforms& uniforms);
    unsigned ModelTextureOf(const ModelDraw& draw);
    /// The frame's models' boxes (mModelBoxes), one a draw; uploads what is new.
    void GatherModels(const FrameView& view);
    /// Draws the frame's models as `camera` sees them into a viewport of `pixels`, nearest first,
    /// leaving out those outside its view and those too small to cover a pixel.
    void DrawModels(const FrameView& view, const ViewCamera& camera, glm::ivec2 pixels);
    /// The skinned or the rigid ones of the models that cast into the shadow map (mShadowModels), into
    /// `target`'s depth.
    void DrawModelShadows(const FrameView& view, const glm::mat4& lightMatrix, unsigned target, bool skinned);
    /// A rigid model's place in what the shadow map holds.
    struct RigidCaster {
        const ModelPrimitive* primitive;
        glm::mat4 model;
        bool operator==(const RigidCaster&) const = default;
    };
    static void DeleteModelMesh(const GpuModelMesh& mesh);
    void SweepModels();
    unsigned mModelPrograms[4] = {}, mModelDepthPrograms[2] = {};  ///< [skinned * 2 + textured], [skinned]
    std::map<const ModelPrimitive*, GpuModelMesh> mModelMeshes;
    std::vector<ModelBox> mModelBoxes;
    std::vector<std::pair<float, size_t>> mModelOrder;  // scratch for DrawModels
    std::map<const ModelTexture*, GpuModelTexture> mModelTextures;

    TextRaster& mText;
    /// The particles, the markers' beacons and arrows, and the edge arrows (client/Billboards).
    std::unique_ptr<BillboardRenderer> mBillboards;
    MeshProgram mShadowed, mPlain;  ///< with and without the shadow map's lookup
    /// A widget program variant (box, glyph, outlined glyph) and its uniforms, looked up once.
    struct UiProgram {
        unsigned id = 0;
        int rect = -1, colour = -1, quad = -1, corner = -1, shadow = -1, outline = -1, uv = -1, screen = -1,
            texture = -1;
    };
    /// A large rounded box without a shadow (rectangle `r`) as a ring that works out its edge round a
    /// plain fill; false (nothing drawn) when it is too small to gain from that.
    bool DrawSplitBox(const glm::vec4& r, float corner, const glm::vec4& colour);
    /// Makes `program` the widgets' current one, unless it is already.
    void UseUi(const UiProgram& program);
    /// One past the last widget that paints the whole window solid (the 3D view and the widgets before
    /// it are hidden), or 0.
    size_t CoveredWidgets(const FrameView& view) const;
    UiProgram mUiFlat, mUiBox, mUiGlyph, mUiOutlined;
    const UiProgram* mUi = nullptr;  ///< the one in use while the widgets are drawn
    unsigned mDepthProgram = 0;
    int mDepthLight = -1;
    IconAtlas mIcons;
    unsigned mIconTexture = 0;
    unsigned mShadowFbo = 0, mShadowMap = 0;
    unsigned mCasterFbo = 0, mCasterDepth = 0;  ///< the meshes' part of the map (0: none could be made)
    int mShadowMapSize = 1024;  ///< texels a side, of the map and of the meshes' part
    unsigned mInstanceVbo = 0;
    unsigned mSceneFbo = 0, mSceneColour = 0, mSceneDepth = 0;
    glm::ivec2 mSceneSize{0};
    /// The inset image (a map's camera) as last drawn, copied back over its rectangle on the frames in
    /// between: it is drawn again every cInsetEvery frames, or at once when its rectangle changes.
    /// Returns whether the kept one was put back (false: draw it, then KeepInset).
    bool PutBackInset(glm::ivec4 rect);
    void KeepInset(glm::ivec4 rect);
    unsigned mInsetFbo = 0, mInsetColour = 0;
    glm::ivec2 mInsetSize{0};
    glm::ivec2 mWindowSize{0};  ///< this frame's
    glm::ivec4 mInsetRect{0};  ///< x, y from the bottom, width, height of what is kept
    std::uint64_t mInsetFrame = 0;  ///< when it was drawn (0: nothing kept)
    RenderQuality mQuality;
    bool mShadows = false;
    bool mShadowsPossible = false;
    /// What the shadow map's meshes are: its light matrix and casters as drawn (empty: nothing yet). A
    /// frame whose casters and box are the same draws no new map, or, with models, only copies the
    /// meshes' part under them.
    glm::mat4 mShadowDrawnFor{0.0f};
    std::vector<float> mShadowDrawnInstances;
    std::vector<const GpuMesh*> mShadowDrawnMeshes;
    std::vector<RigidCaster> mShadowDrawnModels;
    std::vector<size_t> mShadowModels;  ///< this frame's models casting into the map
    /// Where the skinned models were drawn into the map last frame (texels x0, y0, x1, y1; empty when
    /// none were): what a kept map must take back from its kept part.
    glm::ivec4 mSkinnedTexels{0};
    bool mShadowDrawn = false;
    size_t mShadowDrawnGeneration = 0;
    size_t mMeshGeneration = 0;  ///< counts uploads and removals: a mesh (or model) at a known address may be new
    unsigned mQuadVao = 0, mQuadVbo = 0;
    std::map<const Mesh*, GpuMesh> mMeshes;
    std::map<std::tuple<std::string, int, int>, GpuText> mTexts;
    std::uint64_t mFrame = 0;
    size_t mUploads = 0;
    size_t mShadowMapsDrawn = 0;
    RenderStats mStats, mLastStats;
    std::vector<Item> mItems;
    std::vector<float> mInstances;  ///< per instance: the model matrix, then the colour
    std::vector<Batch> mBatches;
    std::vector<std::pair<float, int>> mOrder;  // scratch for Collect
};

}  // namespace fd::client
