// Finding an object's components by type: each answer is the component's own class's, whichever
// classes were asked about before, for classes that share a type table, for an interface beside
// Component, and for more classes than the remembered answers have room for.
#include <gtest/gtest.h>

#include <utility>

#include "support/Recorder.h"

namespace fd::test {
namespace {

class Base : public Component {
public:
    FD_COMPONENT(Base)
    static void Describe(TypeInfo<Base>&) {}
};
/// No FD_COMPONENT of its own: it reports Base's type table, yet it is a class of its own.
class Derived : public Base {};
class Other : public Component {
public:
    FD_COMPONENT(Other)
    static void Describe(TypeInfo<Other>&) {}
};

/// An interface that is no component, beside Component in a component's bases.
struct Pressable {
    virtual ~Pressable() = default;
    virtual int Id() const = 0;
};
class Pad : public Other, public Pressable {
public:
    int Id() const override { return 7; }
};

/// Many classes, one type table.
template <int N>
class Many : public Base {};

TEST(ComponentLookup, ClassesSharingATypeTableAreToldApart) {
    WorldFixture f;
    SceneObject& plain = f.world.CreateObject("Plain");
    Base& base = plain.AddComponent<Base>();
    SceneObject& both = f.world.CreateObject("Both");
    Other& other = both.AddComponent<Other>();
    Base& first = both.AddComponent<Base>();
    Derived& derived = both.AddComponent<Derived>();

    // Asked first of a Base, then of a Derived: the Base's answer is not taken for the Derived's.
    EXPECT_EQ(plain.GetComponent<Derived>(), nullptr);
    EXPECT_EQ(both.GetComponent<Derived>(), &derived);
    EXPECT_EQ(plain.GetComponent<Derived>(), nullptr);
    EXPECT_EQ(plain.GetComponent<Base>(), &base);
    EXPECT_EQ(both.GetComponent<Base>(), &first) << "the first in the object's order";
    EXPECT_EQ(both.GetComponents<Base>(), (std::vector<Base*>{&first, &derived}));
    EXPECT_EQ(both.GetComponent<Other>(), &other);
    EXPECT_EQ(plain.GetComponent<Other>(), nullptr);
    EXPECT_EQ(derived.GetComponent<Other>(), &other) << "from a component, its object's";
}

TEST(ComponentLookup, AnInterfaceBesideComponentIsFoundAtItsOwnAddress) {
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("Pad");
    o.AddComponent<Other>();
    Pad& pad = o.AddComponent<Pad>();
    for (int round = 0; round < 2; ++round) {
        Pressable* found = o.GetComponent<Pressable>();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found, static_cast<Pressable*>(&pad));
        EXPECT_EQ(found->Id(), 7);
        EXPECT_EQ(o.GetComponents<Pressable>().size(), 1u);
        EXPECT_EQ(o.GetComponents<Other>(), (std::vector<Other*>{o.GetComponent<Other>(), &pad}));
    }
    EXPECT_EQ(f.world.CreateObject("Bare").GetComponent<Pressable>(), nullptr);
}

template <int... N>
std::vector<Base*> AddMany(SceneObject& o, std::integer_sequence<int, N...>) {
    return {&o.AddComponent<Many<N>>()...};
}
template <int... N>
std::vector<Base*> FindMany(const SceneObject& o, std::integer_sequence<int, N...>) {
    return {o.GetComponent<Many<N>>()...};
}

TEST(ComponentLookup, MoreClassesThanTheRememberedAnswersHoldAreStillAnsweredRight) {
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("Crowd");
    const auto classes = std::make_integer_sequence<int, 300>();
    const std::vector<Base*> added = AddMany(o, classes);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(FindMany(o, classes), added);
        EXPECT_EQ(o.GetComponents<Base>(), added);
        EXPECT_EQ(o.GetComponent<Derived>(), nullptr);
        EXPECT_EQ(o.GetComponent<Other>(), nullptr);
    }
}

}  // namespace
}  // namespace fd::test
