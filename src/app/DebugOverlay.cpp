// Sections: the frame-time graph, the object under the pointer, the lit steps and the trace's tail.
#include "app/DebugOverlay.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "app/Dump.h"
#include "app/FrameProfiler.h"
#include "engine/core/World.h"
#include "engine/media/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/view/FrameView.h"

namespace fd {

namespace {

// Draws debug information over a frame by appending plain rectangles and texts to its view. Attach
// connects the two running sources: the profiler, whose history feeds the graph, and the world's
// trace, whose latest events are kept as short lines. AddTo then lays out the sections for one
// frame, pushing each panel before the text or bars that lie on it. For the object under the
// pointer it asks ObjectUnder, which tries widgets and then mesh boxes, and Describe turns the
// result into text.
constexpr float cFont = 14.0f;
constexpr float cLine = 17.0f;
constexpr float cGraphHeight = 100.0f;
constexpr double cGraphMillis = 40.0;  // the graph's lowest top
constexpr glm::vec4 cPanel{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 cText{1.0f, 1.0f, 1.0f, 1.0f};

// The seven tick steps, then the draw, the events and the wait.
constexpr std::array<glm::vec4, 10> cStepColours = {{
    {0.55f, 0.55f, 0.55f, 1.0f},
    {0.95f, 0.85f, 0.25f, 1.0f},
    {0.30f, 0.55f, 1.00f, 1.0f},
    {0.30f, 0.85f, 0.35f, 1.0f},
    {0.75f, 0.45f, 0.95f, 1.0f},
    {0.20f, 0.85f, 0.85f, 1.0f},
    {0.95f, 0.55f, 0.20f, 1.0f},
    {0.95f, 0.30f, 0.35f, 1.0f},
    {0.85f, 0.85f, 0.85f, 1.0f},
    {0.25f, 0.25f, 0.40f, 1.0f},
}};
// Shares its indices with cStepColours and with the parts array in AddTo: 0 to 6 are the steps,
// then draw, events and wait. Change all three together.
constexpr std::array<const char*, 10> cStepLabels = {
    "1 time", "2 input", "3 physics", "4 update", "5 deferred", "6 late", "7 end", "draw", "events", "wait"};

void Rect(FrameView& view, glm::vec2 min, glm::vec2 size, glm::vec4 colour) {
    WidgetDraw d;
    d.kind = WidgetKind::Image;
    d.rect = d.drawRect = ScreenRect{min, size};
    d.colour = colour;
    // Keeps the overlay from taking presses meant for the game beneath it.
    d.blocksPresses = false;
    view.widgets.push_back(std::move(d));
}

/// A block of text lines from `min`, left-aligned, on a dark panel as wide as `width`.
void Text(FrameView& view, glm::vec2 min, float width, const std::string& text) {
    // The last line has no newline of its own, hence the + 1: "a\nb" is 2 lines, and its panel is
    // 2 * 17 + 8 = 42 pixels high.
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    Rect(view, min - glm::vec2(4.0f), {width + 8.0f, lines * cLine + 8.0f}, cPanel);
    WidgetDraw d;
    d.kind = WidgetKind::Text;
    d.rect = d.drawRect = ScreenRect{min, {width, lines * cLine}};
    d.colour = cText;
    d.text = text;
    d.fontPixels = cFont;
    d.leftAligned = true;
    d.blocksPresses = false;
    view.widgets.push_back(std::move(d));
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The length counts bytes and includes the dots: at 150, a longer text keeps 147 bytes plus "...".
// It must be at least 3, or the unsigned subtraction wraps round.
std::string Clip(std::string text, std::size_t length) {
    if (text.size() > length) text = text.substr(0, length - 3) + "...";
    return text;
}

}  // namespace

// Call it once, as each call adds another listener. The listener captures this, so the overlay
// must neither move nor be destroyed while the trace can still call it. The profiler may be null;
// the graph then stays empty.
void DebugOverlay::Attach(World& world, FrameProfiler* profiler) {
    mProfiler = profiler;
    if (profiler) profiler->KeepHistory(cGraphFrames);
    world.GetTrace().AddListener([this](const nlohmann::json& event) {
        // Clipped on arrival, so the queue holds only short strings however large an event is.
        mTrace.push_back(Clip(event.dump(), 150));
        if (mTrace.size() > cTraceLines) mTrace.pop_front();
    });
}

// Computed once per mesh and then looked up by its address. The result is not refreshed, so a
// mesh's positions must not change, nor its address be reused, after it was first measured.
std::pair<glm::vec3, glm::vec3> DebugOverlay::Bounds(const Mesh& mesh) {
    auto it = mBounds.find(&mesh);
    if (it != mBounds.end()) return it->second;
    // Starts inside out, so the first point sets both corners. lowest() is needed because min() of
    // a float is the smallest positive value.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Without points the box would stay inside out; it becomes a single point at the origin
    // instead.
    if (mesh.positions.empty()) lo = hi = glm::vec3(0.0f);
    return mBounds[&mesh] = {lo, hi};
}

// Widgets win over meshes and are searched from the last one back. Meshes are tested by bounding
// box, not by triangle, so a pointer beside the visible shape can still hit. Returns null when
// nothing is hit or there is no camera.
const SceneObject* DebugOverlay::ObjectUnder(const FrameView& view, glm::vec2 pointer) {
    for (auto it = view.widgets.rbegin(); it != view.widgets.rend(); ++it)
        if (it->object && it->rect.Contains(pointer)) return it->object;
    if (!view.camera.camera) return nullptr;
    // The camera's ray through the pointer, from the near plane to the far one.
    const glm::vec2 size = glm::max(glm::vec2(view.screen), glm::vec2(1.0f));
    // Pixel y grows downwards and this space's y upwards, hence the flipped sign. At 1280x720 the
    // pointer (320, 180) becomes (-0.5, 0.5).
    const glm::vec2 ndc(2.0f * pointer.x / size.x - 1.0f, 1.0f - 2.0f * pointer.y / size.y);
    const glm::mat4 toWorld = glm::inverse(view.camera.projection * view.camera.view);
    auto unproject = [&](float z) {
        const glm::vec4 p = toWorld * glm::vec4(ndc, z, 1.0f);
        // The division by w undoes the perspective projection.
        return glm::vec3(p) / p.w;
    };
    const glm::vec3 from = unproject(-1.0f), to = unproject(1.0f);
    const SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const MeshDraw& m : view.meshes) {
        if (!m.mesh || !m.object) continue;
        const auto [lo, hi] = Bounds(*m.mesh);
        // The slab test in the mesh's own space, where its box is axis-aligned.
        const glm::mat4 toLocal = glm::inverse(m.model);
        const glm::vec3 a = glm::vec3(toLocal * glm::vec4(from, 1.0f));
        // Left unnormalised on purpose: 0 to 1 along d then spans the near plane to the far one,
        // whatever the scale of the model.
        const glm::vec3 d = glm::vec3(toLocal * glm::vec4(to, 1.0f)) - a;
        // The part of the ray still inside all slabs tested so far. When the ray starts inside the
        // box, enter stays 0.
        float enter = 0.0f, leave = 1.0f;
        bool miss = false;
        for (int axis = 0; axis < 3 && !miss; ++axis) {
            // The ray runs parallel to this slab, so dividing by d would fail; it misses only if
            // it starts outside the slab.
            if (std::abs(d[axis]) < 1e-12f) {
                miss = a[axis] < lo[axis] || a[axis] > hi[axis];
                continue;
            }
            float t0 = (lo[axis] - a[axis]) / d[axis], t1 = (hi[axis] - a[axis]) / d[axis];
            // A ray running towards lower values meets the hi side first. With a box from -1 to 1,
            // a = 3 and d = -8 give 0.5 and 0.25, swapped to 0.25 and 0.5.
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            miss = enter > leave;
        }
        if (miss) continue;
        // Back to world space, because local lengths are stretched by each model's scale and could
        // not be compared between meshes.
        const glm::vec3 hit = glm::vec3(m.model * glm::vec4(a + d * enter, 1.0f));
        const float distance = glm::length(hit - from);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = m.object;
        }
    }
    return best;
}

std::string DebugOverlay::Describe(const SceneObject& object) {
    const nlohmann::json dump = BuildDump(object);
    std::string text = object.Path() + (object.ActiveInHierarchy() ? "" : " (inactive)");
    // The value() defaults let a dump without components, type or enabled still print; an object
    // without components gives just its path line.
    for (const auto& c : dump.value("components", nlohmann::json::array())) {
        text += "\n  " + c.value("type", std::string("?")) + (c.value("enabled", true) ? "" : " (off)");
        if (!c.contains("fields")) continue;
        for (const auto& [name, value] : c["fields"].items())
            text += "\n    " + name + " = " + Clip(value.dump(), 40);
    }
    return text;
}

// Sections are placed from the top down, each from the position of the one above. The pointer must
// be in the same pixels as view.screen.
void DebugOverlay::AddTo(FrameView& view, World& world, glm::vec2 pointer) {
    const glm::vec2 screen(view.screen);
    // ---- frames per second and the graph, top left
    const float barWidth = 2.5f;
    const float graphWidth = barWidth * static_cast<float>(cGraphFrames);
    std::string head = "no frames timed";
    if (mProfiler && !mProfiler->History().empty()) {
        const auto& history = mProfiler->History();
        double total = 0.0;
        for (const FrameTimes& f : history) total += f.Total();
        const double mean = total / static_cast<double>(history.size());
        // The rate comes from the mean frame time, not from a mean of rates: 20 ms a frame gives
        // 50.0.
        head = "fps " + Fixed(mean > 0.0 ? 1000.0 / mean : 0.0, 1) + "   " + Fixed(mean, 2) +
               " ms a frame (last " + std::to_string(history.size()) + ")   frame " +
               std::to_string(history.back().frame);
    }
    // The graph's top: 40 ms, or the longest frame shown, so a slow frame is never cut off.
    double topMillis = cGraphMillis;
    if (mProfiler)
        for (const FrameTimes& f : mProfiler->History()) topMillis = std::max(topMillis, f.Total());
    head += "\ngraph top " + Fixed(topMillis, 0) + " ms, line at 16.7 ms";
    Text(view, {10.0f, 10.0f}, graphWidth, head);
    const glm::vec2 graph(10.0f, 10.0f + 2.0f * cLine + 12.0f);
    Rect(view, graph - glm::vec2(4.0f), {graphWidth + 8.0f, cGraphHeight + 8.0f}, cPanel);
    // A line at one 60th of a second.
    const float perMilli = cGraphHeight / static_cast<float>(topMillis);
    // Screen y grows downwards, so heights are subtracted from the graph's bottom. With a 40 ms
    // top a millisecond is 2.5 pixels, and the line lies about 41.7 pixels up.
    Rect(view, {graph.x, graph.y + cGraphHeight - 16.667f * perMilli}, {graphWidth, 1.0f},
         {1.0f, 1.0f, 1.0f, 0.35f});
    if (mProfiler) {
        const auto& history = mProfiler->History();
        // Aligned to the right edge, so a history that is not yet full leaves its gap on the left.
        float x = graph.x + graphWidth - barWidth * static_cast<float>(history.size());
        for (const FrameTimes& f : history) {
            std::array<double, 10> parts{};
            std::copy(f.steps.begin(), f.steps.end(), parts.begin());
            parts[7] = f.draw;
            parts[8] = f.events;
            parts[9] = f.wait;
            float bottom = graph.y + cGraphHeight;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                // Limited to the room left in the graph, so a stack of parts cannot rise above its
                // top.
                const float h = std::min(static_cast<float>(parts[i]) * perMilli, bottom - graph.y);
                // Parts under half a pixel are left out: with a 40 ms top, those shorter than 0.2
                // ms.
                if (h < 0.5f) continue;
                bottom -= h;
                Rect(view, {x, bottom}, {barWidth, h}, cStepColours[i]);
            }
            x += barWidth;
        }
    }
    // The legend under the graph: a swatch and a name for each part.
    float legendX = graph.x;
    const float legendY = graph.y + cGraphHeight + 10.0f;
    Rect(view, {graph.x - 4.0f, legendY - 4.0f}, {graphWidth + 8.0f, 2.0f * cLine + 8.0f}, cPanel);
    for (std::size_t i = 0; i < cStepLabels.size(); ++i) {
        const float column = graphWidth / 5.0f;
        // Five columns in two rows: index 7, "draw", lands in column 2 of row 1, counted from 0.
        const float lx = legendX + column * static_cast<float>(i % 5);
        const float ly = legendY + cLine * static_cast<float>(i / 5);
        Rect(view, {lx, ly + 4.0f}, {10.0f, 10.0f}, cStepColours[i]);
        WidgetDraw d;
        d.kind = WidgetKind::Text;
        d.rect = d.drawRect = ScreenRect{{lx + 14.0f, ly}, {column - 16.0f, cLine}};
        d.colour = cText;
        d.text = cStepLabels[i];
        d.fontPixels = cFont - 2.0f;
        d.leftAligned = true;
        d.blocksPresses = false;
        view.widgets.push_back(std::move(d));
    }

    // ---- the level's lit steps, under the graph: the markers the frame shows, as the bot sees them
    std::string lit = "lit step: ";
    const std::vector<MarkerDraw>& steps = view.markers;
    if (steps.empty()) lit += "none";
    for (std::size_t i = 0; i < steps.size() && i < 4; ++i)
        lit += (i ? "\n          " : "") + steps[i].object->Path();
    if (steps.size() > 4) lit += "\n          and " + std::to_string(steps.size() - 4) + " more";
    lit += "\nscene " + world.SceneName() + ", game time " + Fixed(world.GetTime().time, 2) + " s";
    const float litY = legendY + 2.0f * cLine + 16.0f;
    Text(view, {10.0f, litY}, graphWidth, lit);

    // ---- the object under the pointer, top right
    const float panel = 420.0f;
    // The overlay's own widgets are already in the view by now, but the code here gives them no
    // object, so the search passes over them.
    const SceneObject* under = ObjectUnder(view, pointer);
    std::string about = under ? Describe(*under) : std::string("nothing under the pointer");
    // As many lines as fit above the trace.
    const auto maxLines = static_cast<std::size_t>(std::max(1.0f, (screen.y * 0.6f) / cLine));
    std::size_t lines = 0, cut = 0;
    for (; cut < about.size(); ++cut)
        if (about[cut] == '\n' && ++lines >= maxLines) break;
    if (cut < about.size()) about = about.substr(0, cut) + "\n  ...";
    Text(view, {screen.x - panel - 10.0f, 10.0f}, panel, "under the pointer: " + about);

    // ---- the trace's last lines, along the bottom
    std::string tail = "trace (last " + std::to_string(cTraceLines) + "):";
    for (const std::string& line : mTrace) tail += "\n" + line;
    // Room for the title and a full set of lines is reserved even when fewer events have arrived,
    // so the first line keeps its place as the trace fills.
    const float tailLines = static_cast<float>(cTraceLines + 1);
    Text(view, {10.0f, screen.y - tailLines * cLine - 10.0f}, screen.x - 20.0f, tail);
}

}  // namespace fd
