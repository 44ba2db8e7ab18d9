// The window's debug overlay: frames per second and a graph of the last frames' times split into
// their steps, the object under the pointer with its components and fields, the level's lit steps
// and the last lines of the trace. Built as widgets laid over the frame's view, so the window draws
// it as it draws the game's own and knows nothing of what it shows.
#pragma once

#include <cstddef>
#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <utility>

namespace fd {

class World;
class SceneObject;
class FrameProfiler;
struct FrameView;
struct Mesh;

class DebugOverlay {
public:
    /// Frames the graph shows, and the trace lines kept.
    static constexpr std::size_t cGraphFrames = 180;
    static constexpr std::size_t cTraceLines = 8;

    /// Starts keeping the trace's last lines (a listener on `world`'s trace, for as long as the world
    /// lives) and the profiler's last frames (null: the run is not timed and the graph stays empty).
    /// Call once; the overlay must outlive the world.
    void Attach(World& world, FrameProfiler* profiler);

    /// Appends the overlay's widgets to `view` (painted last, over everything; they take no presses).
    /// `pointer` is where the mouse is, in the view's pixels.
    void AddTo(FrameView& view, World& world, glm::vec2 pointer);

    /// The object under `pointer`: the top-most widget there, else the nearest mesh the camera's ray
    /// through it meets (by the mesh's bounding box). Null for none.
    const SceneObject* ObjectUnder(const FrameView& view, glm::vec2 pointer);

    /// The overlay's text about `object`: its path and each component with its fields.
    static std::string Describe(const SceneObject& object);

private:
    std::pair<glm::vec3, glm::vec3> Bounds(const Mesh& mesh);

    const FrameProfiler* mProfiler = nullptr;
    std::deque<std::string> mTrace;
    std::map<const Mesh*, std::pair<glm::vec3, glm::vec3>> mBounds;
};

}  // namespace fd
