// Rolls and steers the car model's wheel nodes from what the car did this frame.
#include "packages/vehicle/CarWheels.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "packages/vehicle/CarController.h"

namespace fd {
namespace {

// Rolls the wheels and turns the steering pivots each frame from the CarController on the same
// object, with one roll angle shared by all wheels. Nodes come from a depth-first name search
// below the model.
Transform* FindBelow(Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->Object().Name() == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// The slot remembers a found node, so the search repeats only while the name is missing.
Transform* CarWheels::Node(Ref<Transform>& slot, const char* name) {
    if (Transform* t = slot.Get()) return t;
    Transform* root = model.Get();
    Transform* found = root ? FindBelow(*root, name) : nullptr;
    if (found) slot = Ref<Transform>(*found);
    return found;
}

void CarWheels::Update() {
    const CarController* car = GetComponent<CarController>();
    if (!car || !model.Get()) return;
    const float dt = GetWorld().GetTime().deltaTime;
    // A non-finite speed would otherwise stay in mRoll for good, since each frame adds to it.
    if (car->wheelRadius > 0.0f && std::isfinite(car->SpeedKmh())) {
        constexpr float cTurn = 6.28318530718f;
        // At 36 km/h, 0.02 s and radius 0.35 this adds 10 * 0.02 / 0.35, about 0.57 radians.
        mRoll = std::fmod(mRoll + car->SpeedKmh() / 3.6f * dt / car->wheelRadius, cTurn);
        // fmod keeps the sign of its dividend, so reversing past zero needs one turn added.
        if (mRoll < 0.0f) mRoll += cTurn;
    }
    const glm::quat roll = glm::angleAxis(mRoll, glm::vec3(1.0f, 0.0f, 0.0f));
    for (std::size_t i = 0; i < cWheels.size(); ++i)
        if (Transform* wheel = Node(mWheels[i], cWheels[i])) wheel->SetLocalRotation(roll);
    const float steer = std::isfinite(car->LastInput().steer) ? car->LastInput().steer : 0.0f;
    const glm::quat turn = glm::angleAxis(glm::radians(steer * car->maxSteerAngle), glm::vec3(0.0f, 1.0f, 0.0f));
    for (std::size_t i = 0; i < cPivots.size(); ++i)
        if (Transform* pivot = Node(mPivots[i], cPivots[i])) pivot->SetLocalRotation(turn);
}

}  // namespace fd
