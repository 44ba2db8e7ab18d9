// What is carried goes with its carrier: an item follows the hand of the player who is walking (their
// "Hand.R", or in front of them when their figure has none), a passenger follows the car.
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "engine/physics/CharacterMover.h"
#include "game/characters/CarryAlong.h"

namespace fd::test {
namespace {

struct Carry {
    CharacterWorld w;
    SceneObject* player = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* item = nullptr;
    CarryAlong* carry = nullptr;

    explicit Carry(bool withHand) {
        // A second, inactive parent (the one not chosen) must not be the carrier.
        SceneObject& other = w.Make("Dad", {50, 0, 50});
        other.SetTag("Player");
        other.AddComponent<CharacterMover>();
        w.Make("Hand.R", {50, 1, 50}, &other.GetTransform());
        player = &w.Make("Mom", {2, 0, 3});
        player->SetTag("Player");
        player->AddComponent<CharacterMover>();
        if (withHand) {
            SceneObject& model = w.Make("Model", {2, 0, 3}, &player->GetTransform());
            hand = &w.Make("Hand.R", {2.3f, 0.9f, 3.4f}, &model.GetTransform());
            CharacterWorld::Activate(model);
            CharacterWorld::Activate(*hand);
        }
        CharacterWorld::Activate(*player);
        item = &w.Make("Tray", {-5, 1, -5});
        carry = &item->AddComponent<CarryAlong>();
    }
};

TEST(CarryAlong, AnItemShownInTheHandFollowsTheWalkingPlayersHandAsTheyMoveAndTurn) {
    for (const bool withHand : {true, false}) {
        Carry c(withHand);
        CharacterWorld::Activate(*c.item);
        c.w.Step();
        c.player->GetTransform().SetPosition({10, 0, -4});
        c.player->GetTransform().SetEulerAngles({0, 90, 0});
        c.w.Step();
        // Turned to face +X: the hand (0.3 right, 0.4 ahead of them) is now 0.4 east and 0.3 south.
        const glm::vec3 expected =
            withHand ? c.hand->GetTransform().Position() : glm::vec3(10.4f, 0.95f, -4.25f);
        ExpectVec(c.item->GetTransform().Position(), expected, 1e-3f, withHand ? "hand" : "no hand");
        if (withHand) ExpectVec(expected, {10.4f, 0.9f, -4.3f}, 1e-3f, "the hand turned with them");
        EXPECT_LT(AngleBetween(c.item->GetTransform().Rotation(), c.player->GetTransform().Rotation()), 0.1f);
    }
}

TEST(CarryAlong, APassengerRidesAtItsSeatInTheCarWhereverTheCarGoes) {
    CharacterWorld w;
    SceneObject& car = w.Make("Car", {14, 0.6f, -15});
    car.GetTransform().SetEulerAngles({0, 180, 0});
    CharacterWorld::Activate(car);
    SceneObject& kid = w.Make("SeatedKid", {0, 0, 0});
    CarryAlong& seat = kid.AddComponent<CarryAlong>();
    seat.carrier = &car.GetTransform();
    seat.offset = {0.4f, -0.3f, 0.6f};
    CharacterWorld::Activate(kid);
    w.Step();
    ExpectVec(kid.GetTransform().Position(), {13.6f, 0.3f, -15.6f}, 1e-3f, "seated as staged");
    car.GetTransform().SetPosition({100, 0.6f, -27});
    car.GetTransform().SetEulerAngles({0, 90, 0});
    w.Step();
    ExpectVec(kid.GetTransform().Position(), {100.6f, 0.3f, -27.4f}, 1e-3f, "driven off with the car");
}

TEST(CarryAlong, WithNobodyToCarryItTheItemStaysWhereItIs) {
    CharacterWorld w;
    SceneObject& item = w.Make("Tray", {-5, 1, -5});
    item.AddComponent<CarryAlong>();
    CharacterWorld::Activate(item);
    w.Step(2);
    ExpectVec(item.GetTransform().Position(), {-5, 1, -5});
}

}  // namespace
}  // namespace fd::test
