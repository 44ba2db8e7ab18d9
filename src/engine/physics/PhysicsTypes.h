// Plain data shared by the physics layer and the components that will sit on it: ids, shapes, body
// definitions, events, ray hits, character-move results and vehicle layouts. No Bullet types in here.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace fd {

/// A body in a PhysicsWorld. The generation tells a stale id (its body removed, the slot reused) from a
/// live one: every PhysicsWorld call given a stale or default id ignores it. generation 0 is never live.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(BodyId, BodyId) = default;
    friend auto operator<=>(BodyId a, BodyId b) {
        return a.index != b.index ? a.index <=> b.index : a.generation <=> b.generation;
    }
};

/// A raycast vehicle in a PhysicsWorld; generational like BodyId.
struct VehicleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(VehicleId, VehicleId) = default;
};

enum class ShapeKind { Box, Sphere, Capsule, TriangleMesh };

/// A collision shape in the body's own frame. Metres.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};  ///< Box. [Limit: each > 0]
    float radius = 0.5f;          ///< Sphere and capsule. [Limit: > 0]
    float height = 2.0f;     ///< Capsule: total height along local Y, caps included. [Limit: >= 2 * radius]
    glm::vec3 center{0.0f};  ///< Where the shape's centre sits in the body's frame (not used by meshes,
                             ///< whose vertices are already in the body's frame).
    std::vector<glm::vec3> vertices;     ///< TriangleMesh, body frame.
    std::vector<std::uint32_t> indices;  ///< TriangleMesh: three per triangle, either winding.

    static ShapeDesc Box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDesc Sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDesc Capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDesc Mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
};

enum class BodyKind {
    Static,     ///< Never moves by itself; the caller may still place it with SetPose.
    Kinematic,  ///< Moved only by the caller (SetPose, or MoveCharacter for a capsule); pushes dynamic
                ///< bodies.
    Dynamic     ///< Simulated: gravity, contacts, drag; the caller reads its pose after each Step.
};

enum class BodyConstraints {
    None,
    FreezeRotation,  ///< Moves but never turns.
    FreezeAll        ///< Held still: neither moves nor turns, whatever pushes it.
};

/// Everything a body is made from. Defaults make a static 1 m box at the origin.
struct BodyDesc {
    ShapeDesc shape;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;  ///< No contact response: other bodies pass through; overlaps raise trigger events.
    bool mover = false;    ///< Counts as moving for trigger events (a character mover, a navigation agent)
                           ///< whatever its kind. A mover is simulated as kinematic unless it is dynamic.
    float mass = 1.0f;     ///< Dynamic only, kg. [Limit: > 0]
    float drag = 0.0f;     ///< Dynamic only: linear velocity decays as e^(-drag * t). 1/s. [Limit: >= 0]
    float angularDrag = 0.05f;  ///< Dynamic only: the same for spin. 1/s. [Limit: >= 0]
    bool gravity = true;        ///< Dynamic only: pulled down by the world's gravity.
    float friction = 0.6f;      ///< [Limit: >= 0]
    float restitution = 0.0f;   ///< Bounciness, 0..1.
    BodyConstraints constraints = BodyConstraints::None;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< Normalised on use; a zero quaternion is no turn.
    std::uint64_t userData = 0;  ///< The caller's own tag, handed back unchanged (the engine's collider).
    bool enabled = true;         ///< Created disabled: kept but outside the simulation until enabled.
};

/// A body's origin in the world (its shape centre is `ShapeDesc::center` away, in the body's frame).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class PhysicsEventKind { Trigger, Collision };
enum class PhysicsEventPhase { Enter, Stay, Exit };

/// One pair's change in one step. `a` < `b`; the engine tells both sides.
struct PhysicsEvent {
    PhysicsEventKind kind = PhysicsEventKind::Trigger;
    PhysicsEventPhase phase = PhysicsEventPhase::Enter;
    BodyId a;
    BodyId b;
    /// Collision Enter and Stay: where the two touch, world metres (the deepest contact point)...
    glm::vec3 point{0.0f};
    /// ...and the contact's unit normal there, pointing from `b` towards `a`. Zero otherwise.
    glm::vec3 normal{0.0f};
    friend bool operator==(const PhysicsEvent&, const PhysicsEvent&) = default;
};

/// The nearest non-trigger surface along a segment.
struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  ///< Unit length, facing back along the segment.
    BodyId body;
    float fraction = 0.0f;  ///< 0 at `from`, 1 at `to`.
};

/// Where a character move was stopped; combined with |.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (set & flag) != CollisionFlags::None;
}

/// What a character move did.
struct CharacterMoveResult {
    glm::vec3 position{0.0f};  ///< The body's new origin (also written to the body).
    CollisionFlags flags = CollisionFlags::None;
};

/// One wheel of a raycast vehicle, in the chassis frame (origin at the chassis box centre).
struct WheelDesc {
    glm::vec3 connectionPoint{0.0f};    ///< Where the suspension hangs; the wheel hangs below it along -Y.
    float radius = 0.35f;               ///< m. [Limit: > 0]
    float suspensionRestLength = 0.3f;  ///< m. [Limit: > 0]
    bool steered = false;               ///< Turned by the steering input.
    bool driven = false;                ///< Pushed by the throttle.
    bool braked = true;                 ///< Slowed by the brake.
};

/// A car: box chassis, wheels, and tuning. Defaults suit a small 1200 kg car.
struct VehicleDesc {
    glm::vec3 chassisHalfExtents{0.9f, 0.4f, 2.0f};  ///< m. [Limit: each > 0]
    float mass = 1200.0f;                            ///< kg. [Limit: > 0]
    std::vector<WheelDesc> wheels;                   ///< [Limit: at least one]
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t userData = 0;  ///< Given to the chassis body.

    float maxEngineForce = 5000.0f;    ///< Total push at full throttle, N, shared by the driven wheels.
    float maxBrakeForce = 10000.0f;    ///< Total braking at full brake, N, shared by the braked wheels.
    float rollingResistance = 300.0f;  ///< Braking while coasting (no throttle, no brake), N in total.
    /// The engine held back by its gears while coasting, N in total, on top of rollingResistance: together
    /// they stop a car let go at 10 m/s within about 20 m, and hold it still once stopped.
    float engineBraking = 3000.0f;
    float maxSteerDeg = 35.0f;          ///< Wheel angle at full steering.
    float suspensionStiffness = 30.0f;  ///< Spring rate per kg of chassis, (N/m)/kg.
    float suspensionCompression = 4.4f;
    float suspensionRelaxation = 2.3f;
    float frictionSlip = 2.0f;   ///< Tyre grip: friction impulse limit per unit of suspension load.
    float rollInfluence = 0.1f;  ///< 0..1; lower keeps the car from rolling over in turns.

    /// Four wheels at the chassis corners, 70% of the half length forward and back, hung from the
    /// chassis floor: front pair steered, rear pair driven, all braked.
    static std::vector<WheelDesc> FourWheels(glm::vec3 chassisHalfExtents, float wheelRadius = 0.35f,
                                             float suspensionRestLength = 0.3f);
};

/// Driver inputs, clamped on use.
struct VehicleInput {
    float throttle = 0.0f;  ///< -1 (full reverse) .. 1 (full forward).
    float brake = 0.0f;     ///< 0..1; while braking the throttle is ignored.
    float steering = 0.0f;  ///< -1 (full left) .. 1 (full right).
};

}  // namespace fd
