// The level the navigation tests walk: a 20 x 20 m floor, a wall along z = 0 with a 4 m gap at its
// +X end, and a 1 m high platform too high to climb (its top is an island).
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <utility>

#include "engine/nav/NavMesh.h"

namespace fd::navtest {

// The floor is x, z in [-10, 10] at y = 0; the wall runs along z = 0 from x = -10 to x = 6, so the
// only way between the halves is the gap at x in [6, 10].
constexpr glm::vec3 cWallMin{-10.0f, 0.0f, -0.25f};
constexpr glm::vec3 cWallMax{6.0f, 2.0f, 0.25f};
constexpr glm::vec3 cBlockMin{-9.0f, 0.0f, 6.0f};
constexpr glm::vec3 cBlockMax{-6.0f, 1.0f, 9.0f};

enum class Winding { CounterClockwise, Clockwise };

inline NavGeometry MakeLevel(Winding floorWinding = Winding::CounterClockwise) {
    NavGeometry g;
    const glm::vec3 a{-10, 0, -10}, b{-10, 0, 10}, c{10, 0, 10}, d{10, 0, -10};
    if (floorWinding == Winding::CounterClockwise)
        g.AddQuad(a, b, c, d);
    else
        g.AddQuad(a, d, c, b);
    g.AddBox(cWallMin, cWallMax);
    g.AddBox(cBlockMin, cBlockMax);
    return g;
}

/// An X/Z rectangle, to check that positions and path legs keep out of a solid.
struct Footprint {
    glm::vec3 min, max;

    bool Contains(glm::vec3 p, float margin) const {
        return p.x > min.x - margin && p.x < max.x + margin && p.z > min.z - margin && p.z < max.z + margin;
    }
    /// Slab clipping of segment a-b against the grown rectangle, in X/Z.
    bool Crosses(glm::vec3 a, glm::vec3 b, float margin) const {
        float t0 = 0.0f, t1 = 1.0f;
        const float from[2] = {a.x, a.z}, delta[2] = {b.x - a.x, b.z - a.z};
        const float lo[2] = {min.x - margin, min.z - margin}, hi[2] = {max.x + margin, max.z + margin};
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(delta[axis]) < 1e-9f) {
                if (from[axis] <= lo[axis] || from[axis] >= hi[axis]) return false;
                continue;
            }
            float tA = (lo[axis] - from[axis]) / delta[axis], tB = (hi[axis] - from[axis]) / delta[axis];
            if (tA > tB) std::swap(tA, tB);
            t0 = std::max(t0, tA);
            t1 = std::min(t1, tB);
            if (t0 >= t1) return false;
        }
        return true;
    }
};

inline const Footprint cWall{cWallMin, cWallMax};
inline const Footprint cBlock{cBlockMin, cBlockMax};

}  // namespace fd::navtest
