// The frame's particles and step markers as camera-facing quads: one instanced draw for everything in
// the 3D view (sparkles, sprays, confetti, the markers' beacons and floating arrows) and one for the
// arrows at the screen's edge. Particles are worked out from each system's effect, position and age
// alone, so nothing is kept from frame to frame; at most cMaxBillboards quads a frame are drawn.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace fd {
struct FrameView;
struct ViewCamera;
}  // namespace fd

namespace fd::client {

/// Quads a frame, over all effects and markers: what lies past it is left out.
inline constexpr std::size_t cMaxBillboards = 4096;

/// What one draw asked of GL.
struct BillboardStats {
    long drawCalls = 0;
    long triangles = 0;
    long stateChanges = 0;
    std::size_t quads = 0;
};

/// One quad: centre (world, or screen pixels for the overlay) and width; colour (straight alpha);
/// rotation in its plane (radians), shape, height over width, and whether it stands upright.
struct Billboard {
    float centre[3];
    float size;
    float colour[4];
    float rotation, shape, aspect, upright;
};
enum BillboardShape { cGlow = 0, cPaper = 1, cArrow = 2, cBeam = 3, cDrop = 4 };

/// The quads of the frame's particles and its markers' beacons and arrows in the world, capped at
/// cMaxBillboards. Free of GL, so the tests can count and place them.
void WorldBillboards(const FrameView& view, std::vector<Billboard>& out);
/// The edge arrows of the markers out of view, in screen pixels.
void EdgeBillboards(const FrameView& view, std::vector<Billboard>& out);

class BillboardRenderer {
public:
    /// Null with `error` set when the shaders do not build. Needs a current GL 3.3 context.
    static Result<std::unique_ptr<BillboardRenderer>> Create();
    ~BillboardRenderer();
    BillboardRenderer(const BillboardRenderer&) = delete;
    BillboardRenderer& operator=(const BillboardRenderer&) = delete;

    /// The particles and markers as `camera` sees them, over what is drawn (depth tested, not written).
    BillboardStats DrawWorld(const FrameView& view, const ViewCamera& camera);
    /// The edge arrows over the 3D view, before the widgets.
    BillboardStats DrawOverlay(const FrameView& view);

private:
    BillboardRenderer() = default;
    BillboardStats Submit(const std::vector<Billboard>& quads, const float* viewProjection, const float* right,
                          const float* up, bool depthTested);
    unsigned mProgram = 0, mVao = 0, mCornerVbo = 0, mInstanceVbo = 0;
    int mViewProjection = -1, mRight = -1, mUp = -1;
    std::vector<Billboard> mQuads;
};

}  // namespace fd::client
