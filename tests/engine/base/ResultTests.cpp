// Result<T> carries a value or the error text of a fallible call; FD_ASSERT stops the program at a
// broken invariant with a line naming the place.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Assert.h"
#include "engine/base/Result.h"

namespace fd {
namespace {

// An odd number fails with the number in the text, so Halve(3) gives "odd number 3" and Halve(8)
// gives 4. A negative odd one fails too, since -3 % 2 is -1, not 0.
Result<int> Halve(int n) {
    if (n % 2 != 0) return Fail("odd number " + std::to_string(n));
    return n / 2;
}

Result<void> Check(bool fine) {
    if (!fine) return Fail("not fine");
    return {};
}

TEST(Result, HoldsTheValueOrTheErrorTextNeverBoth) {
    const Result<int> half = Halve(8);
    ASSERT_TRUE(half.Ok());
    EXPECT_EQ(half.Value(), 4);
    // A success reads as empty error text, so a caller may compare Error() with "" instead of
    // asking Ok().
    EXPECT_EQ(half.Error(), "");

    const Result<int> odd = Halve(3);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.Error(), "odd number 3");

    EXPECT_TRUE(Check(true).Ok());
    EXPECT_EQ(Check(false).Error(), "not fine");
    EXPECT_FALSE(Check(false));
}

TEST(Result, AMoveOnlyValueIsTakenOut) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(5);
    // A unique_ptr cannot be copied, so Value() is called on the moved Result to hand the pointer
    // over.
    std::unique_ptr<int> taken = std::move(made).Value();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 5);
}

TEST(ResultDeathTest, AskingAFailedResultForItsValueStopsWithThePlace) {
    EXPECT_DEATH((void)Halve(3).Value(),
                 "Result.h:[0-9]+: invariant broken: Ok\\(\\) \\(Value\\(\\) of a failed Result\\)");
}

TEST(AssertDeathTest, ABrokenInvariantNamesTheConditionAndWhatItMeans) {
    const int holes = -1;
    // The condition is matched as source text, so renaming holes means changing the pattern too.
    EXPECT_DEATH(FD_ASSERT(holes >= 0, "a list has fewer than no holes"),
                 "ResultTests.cpp:[0-9]+: invariant broken: holes >= 0 \\(a list has fewer than no holes\\)");
}

}  // namespace
}  // namespace fd
