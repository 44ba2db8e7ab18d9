// A skinned model in a real window: the walking rig and the door are drawn, and the picture changes as
// the rig's joints move (the vertex shader bends the mesh; nothing else in the scene moves).
#include <gtest/gtest.h>

#include <cstdlib>

#include "ClientHarness.h"
#include "client/Png.h"
#include "client/Renderer.h"

namespace fd::test {
namespace {

int PixelsThatDiffer(const client::Image& a, const client::Image& b, glm::ivec2 from, glm::ivec2 to) {
    int differ = 0;
    for (int y = from.y; y < to.y; ++y)
        for (int x = from.x; x < to.x; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])));
            differ += d > 24 ? 1 : 0;
        }
    return differ;
}

TEST(ModelWindow, ASkinnedModelIsDrawnAndBendsAsItsClipPlays) {
    FD_NEED_X_SERVER();
    WindowedRun run("ModelView", {}, {640, 360}, std::filesystem::path(FD_TEST_DATA_DIR) / "scenes");
    ASSERT_EQ(run.Error(), "");
    run.Host().KeepFrames(true);
    run.Frames(1);
    const client::Image first = run.Host().LastFrame();
    const glm::ivec2 from(200, 30), to(440, 330);  // around the rig, in the middle of the picture
    // The rig stands in front of the sky: its clothes and skin cover a good part of the middle.
    const glm::vec4 sky(0.55f, 0.72f, 0.88f, 1.0f);
    const int area = (to.x - from.x) * (to.y - from.y);
    EXPECT_LT(CountNear(first, from, to, glm::vec3(sky), 0.04f), area * 9 / 10) << "something is drawn there";
    EXPECT_GT(CountNear(first, {0, 0}, {640, 20}, glm::vec3(sky), 0.04f), 640 * 20 / 2) << "sky above it";

    run.Frames(15);  // a quarter of the walk: the legs and arms swing from +-30 degrees to 0
    const client::Image second = run.Host().LastFrame();
    if (const char* shots = std::getenv("FD_MODEL_SHOTS")) {  // to look at by hand
        client::WritePng(std::filesystem::path(shots) / "model_a.png", first);
        client::WritePng(std::filesystem::path(shots) / "model_b.png", second);
    }
    EXPECT_GT(PixelsThatDiffer(first, second, from, to), 300) << "the limbs moved";
    EXPECT_LT(PixelsThatDiffer(first, second, {0, 0}, {640, 20}), 10) << "nothing else did";
}

}  // namespace
}  // namespace fd::test
