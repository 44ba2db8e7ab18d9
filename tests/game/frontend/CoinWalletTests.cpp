// The coin wallet on its shop screen: the label for each balance, adding held to the int range, the H and
// E keys, the sounds and the coin packs.
#include <gtest/gtest.h>

#include <limits>

#include "engine/media/AudioSource.h"
#include "engine/ui/TextLabel.h"
#include "game/frontend/MoneyManagement.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

constexpr int cMax = std::numeric_limits<int>::max();
constexpr int cMin = std::numeric_limits<int>::min();

struct Shop : GameFixture {
    // The balance is stored before the scene loads, since the wallet reads it when it starts.
    // Without a value the key stays absent.
    explicit Shop(std::optional<int> coins = std::nullopt) {
        if (coins) store.SetInt("Coins", *coins);
        Load("Inappurchase");
    }
    MoneyManagement& Wallet() { return *Obj("Shop").GetComponent<MoneyManagement>(); }
    std::string Label() { return Comp<TextLabel>("Shop/Balance").Text(); }
    // Names of the clips played so far, in order, so tests can compare the whole sequence.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& p : Obj("Shop").GetComponent<AudioSource>()->History()) out.push_back(p.clip.name);
        return out;
    }
    // One frame with the key down and one with it up, so that two taps in a row count as two
    // presses.
    void Tap(Key key) {
        world.GetInput().SetKey(key, true);
        Step();
        world.GetInput().SetKey(key, false);
        Step();
    }
};

// Separators first become visible at four digits: 1234 reads "1,234". Negative balances lie below
// the threshold, so -5000 stays ungrouped. A missing key counts as zero.
TEST(WalletLabel, PlainUpToFiftyGroupedInThreesFromFiftyOne) {
    struct Case {
        std::optional<int> stored;
        const char* label;
    };
    const Case cases[] = {{std::nullopt, "0"},    {50, "50"},   {51, "51"},       {999, "999"},
                          {1234, "1,234"},        {-10, "-10"}, {-5000, "-5000"}, {1000000, "1,000,000"},
                          {cMax, "2,147,483,647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Shop f(c.stored);
        EXPECT_EQ(f.Label(), c.label);
        EXPECT_EQ(f.Wallet().GetMoney(), c.stored.value_or(0));
    }
}

TEST(WalletChange, AddsTheSignedAmountShowsAndStoresItHeldToTheIntRange) {
    struct Case {
        int start;
        int change;
        int balance;
        const char* label;
    };
    // Sums beyond the range stop at its ends instead of wrapping: cMax - 5 plus 10 gives cMax, and
    // cMin plus cMin stays cMin.
    const Case cases[] = {{20, -30, -10, "-10"},
                          {0, 1234, 1234, "1,234"},
                          {cMax - 5, 10, cMax, "2,147,483,647"},
                          {cMax, 1, cMax, "2,147,483,647"},
                          {cMin + 5, -10, cMin, "-2147483648"},
                          {cMin, cMin, cMin, "-2147483648"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.change);
        // Both calls must behave alike, and each gets a fresh shop because the first would already
        // have changed the balance.
        for (bool useSet : {false, true}) {
            Shop f(c.start);
            if (useSet)
                f.Wallet().SetMoney(c.change);  // adds as well: it never replaces the balance
            else
                f.Wallet().ChangeMoney(c.change);
            EXPECT_EQ(f.Wallet().GetMoney(), c.balance);
            EXPECT_EQ(f.Label(), c.label);
            EXPECT_EQ(f.store.GetInt("Coins"), c.balance);
        }
    }
}

// The E key works on the store and leaves the wallet's own balance alone, so the two drift apart:
// 2000020 stored, 20 in memory and on the label.
TEST(WalletKeys, EachEAddsAMillionToTheStoredBalanceOnlyAndHWipesTheStore) {
    Shop f(20);
    f.Tap(Key::E);
    f.Tap(Key::E);
    EXPECT_EQ(f.store.GetInt("Coins"), 2000020);
    EXPECT_EQ(f.Label(), "20") << "the label keeps the old value";
    EXPECT_EQ(f.Wallet().GetMoney(), 20);

    // A key that has nothing to do with coins shows that H empties the whole store.
    f.store.SetInt("SavedLevel", 4);
    f.Tap(Key::H);
    EXPECT_FALSE(f.store.HasKey("Coins"));
    EXPECT_FALSE(f.store.HasKey("SavedLevel"));
    EXPECT_EQ(f.Label(), "20");
    // The sum starts from the 20 in memory, not from the wiped store, hence 25.
    f.Wallet().ChangeMoney(5);
    EXPECT_EQ(f.store.GetInt("Coins"), 25) << "the next change writes the balance in memory back";
}

// Ten below the limit, a million more would overflow, so the stored value has to stop at cMax.
TEST(WalletKeys, EHeldDownCountsOnceAndStopsAtTheLargestInt) {
    Shop f(cMax - 10);
    f.world.GetInput().SetKey(Key::E, true);
    f.Step(10);
    EXPECT_EQ(f.store.GetInt("Coins"), cMax);
    f.world.GetInput().SetKey(Key::E, false);
    f.store.SetInt("Coins", 0);
    // Released and pressed again with no frame between, which still counts as a new press. The
    // million is added to the 0 just stored, not to the earlier balance.
    f.world.GetInput().SetKey(Key::E, true);
    f.Step(10);
    EXPECT_EQ(f.store.GetInt("Coins"), 1000000) << "one million per press, however long it is held";
}

// Only zero selects Buy; a positive and a negative id both give Error.
TEST(WalletSounds, BuyForIdZeroErrorForAnyOther) {
    Shop f;
    f.Wallet().PlayAudio(0);
    f.Wallet().PlayAudio(2);
    f.Wallet().PlayAudio(-1);
    EXPECT_EQ(f.Sounds(), (std::vector<std::string>{"Buy", "Error", "Error"}));
}

// The pack goes through the wallet, so store, label and sound all change: 40 + 500 = 540. The
// scene change asked for by Back needs one more frame.
TEST(CoinShop, APackAddsItsCoinsWithTheBuySoundAndBackLeadsToTheModeSelection) {
    Shop f(40);
    f.Press("Shop/Pack500");
    EXPECT_EQ(f.store.GetInt("Coins"), 540);
    EXPECT_EQ(f.Label(), "540");
    EXPECT_EQ(f.Sounds(), std::vector<std::string>{"Buy"});
    f.Press("Shop/BackButton");
    f.Step();
    EXPECT_EQ(f.world.SceneName(), "ModeSelection");
}

}  // namespace
}  // namespace fd::test
