// The --ads flag: accepted forms and the mode each gives; rejected forms and the word and column each
// error points at.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "packages/ads/AdsMode.h"

namespace fd::ads {
namespace {

// Tests the flag parser from two tables, one of texts it accepts and one of texts it rejects. The
// expected modes are built by helpers that take a mode by value, change one part and return it, so
// nested calls stack their changes and the shared base modes stay untouched. Accepted texts are
// compared field by field for each source. Rejected texts are checked for the word and column
// reported, and for both appearing in the message.
AdsMode With(AdsMode mode, AdSource source, AdFill fill) {
    mode.For(source) = std::move(fill);
    return mode;
}

struct GoodCase {
    const char* text;
    AdsMode expected;
};

// Gtest finds this by argument-dependent lookup, so it must stay in the namespace of GoodCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const GoodCase& good, std::ostream* out) {
    *out << '"' << good.text << '"';
}

class ParseAdsModeGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ParseAdsModeGood, GivesTheModeItNames) {
    AdsModeParse parsed = ParseAdsMode(GetParam().text);
    // The mode is looked at only after a successful parse; otherwise the test stops and prints the
    // parser's message.
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    // Walks the sources by number, which relies on their values running from 0 to cAdSourceCount -
    // 1. The source's name in each check tells which one differs.
    for (std::size_t i = 0; i < cAdSourceCount; ++i) {
        auto source = static_cast<AdSource>(i);
        const AdFill& got = parsed.mode.For(source);
        const AdFill& want = GetParam().expected.For(source);
        EXPECT_EQ(got.kind, want.kind) << AdSourceName(source);
        EXPECT_EQ(got.seconds, want.seconds) << AdSourceName(source);
        EXPECT_EQ(got.error, want.error) << AdSourceName(source);
    }
    EXPECT_EQ(parsed.mode.skipVideos, GetParam().expected.skipVideos);
}

// Skipping is a flag of the whole mode, not a kind of fill: "video=skip" leaves the video source
// Ready and sets this as well.
AdsMode Skipping(AdsMode mode) {
    mode.skipVideos = true;
    return mode;
}

// Also the starting point for a text with neither "all" nor "none": "mobile=never" leaves the
// other sources ready.
const AdsMode cReady = AdsMode::All();
const AdsMode cNever = AdsMode::None();

// Entries apply from left to right and the later one wins: "video=never,all" ends with everything
// ready, and "all" or "video=never" also clears an earlier skip. "mobile" sets both mobile
// sources, and a narrower name after it can change one back. Spaces around words are dropped, and
// a failure text keeps its further colons, as in "code: 3".
INSTANTIATE_TEST_SUITE_P(
    Table, ParseAdsModeGood,
    ::testing::Values(
        GoodCase{"all", cReady}, GoodCase{"none", cNever},
        GoodCase{"mobile=ready,video=never,net1=after:3,net2=fail:No fill",
                 With(With(With(cReady, AdSource::Video, AdFill::Never()), AdSource::FirstNetwork,
                           AdFill::ReadyAfter(3.0)),
                      AdSource::SecondNetwork, AdFill::Fails("No fill"))},
        GoodCase{"mobile=never", With(With(cReady, AdSource::MobileBanner, AdFill::Never()),
                                      AdSource::MobileInterstitial, AdFill::Never())},
        GoodCase{"mobile=never,mobile-interstitial=ready",
                 With(cReady, AdSource::MobileBanner, AdFill::Never())},
        GoodCase{"none,video=ready", With(cNever, AdSource::Video, AdFill::Ready())},
        GoodCase{"video=never,all", cReady},
        GoodCase{"mobile-banner=after:0.5", With(cReady, AdSource::MobileBanner, AdFill::ReadyAfter(0.5))},
        GoodCase{"net1=after:0", With(cReady, AdSource::FirstNetwork, AdFill::ReadyAfter(0.0))},
        GoodCase{" video = never , net2 = fail: timed out ",
                 With(With(cReady, AdSource::Video, AdFill::Never()), AdSource::SecondNetwork,
                      AdFill::Fails("timed out"))},
        GoodCase{"net2=fail:code: 3", With(cReady, AdSource::SecondNetwork, AdFill::Fails("code: 3"))},
        GoodCase{"none,video=skip", Skipping(With(cNever, AdSource::Video, AdFill::Ready()))},
        GoodCase{"video=skip,video=never", With(cReady, AdSource::Video, AdFill::Never())},
        GoodCase{"video=skip,all", cReady}));

struct BadCase {
    const char* text;
    const char* badWord;
    // Counted from 1. When a word is missing, badWord is empty and this is where the word was
    // expected.
    std::size_t column;
};

void PrintTo(const BadCase& bad, std::ostream* out) {
    *out << '"' << bad.text << '"';
}

class ParseAdsModeBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(ParseAdsModeBad, NamesTheBadWordAndItsColumn) {
    const BadCase& bad = GetParam();
    AdsModeParse parsed = ParseAdsMode(bad.text);
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.badWord, bad.badWord);
    EXPECT_EQ(parsed.column, bad.column);
    EXPECT_NE(parsed.error.find("column " + std::to_string(bad.column)), std::string::npos) << parsed.error;
    // With no word to quote, only the column is checked in the message.
    if (*bad.badWord != '\0') {
        EXPECT_NE(parsed.error.find(std::string("\"") + bad.badWord + "\""), std::string::npos)
            << parsed.error;
    }
}

// Columns count every character, spaces included. In "net1=ready, mobile =sometimes" the comma is
// at 11, "mobile" starts at 13, the equals sign is at 20 and the bad value at 21. For "after:" the
// column is that of the number, 12 in "net1=after:abc", while a failure without a text points at
// the word "fail" itself, at 6. Names are case-sensitive, and an empty entry between or after
// commas is an error.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseAdsModeBad,
    ::testing::Values(BadCase{"", "", 1}, BadCase{"   ", "", 1}, BadCase{"vidoe=ready", "vidoe", 1},
                      BadCase{"video=ready,net3=never", "net3", 13}, BadCase{"Video=ready", "Video", 1},
                      BadCase{"video=sometimes", "sometimes", 7}, BadCase{"video=", "", 7},
                      BadCase{"net1=after:abc", "abc", 12}, BadCase{"net1=after:-1", "-1", 12},
                      BadCase{"net1=after:inf", "inf", 12}, BadCase{"net1=after:3s", "3s", 12},
                      BadCase{"net2=fail:", "fail:", 6}, BadCase{"net2=fail", "fail", 6},
                      BadCase{"video=ready,,net1=never", "", 13}, BadCase{"all,", "", 5},
                      BadCase{"video", "video", 1}, BadCase{"net1=skip", "skip", 6},
                      BadCase{"net1=ready, mobile =sometimes", "sometimes", 21}));

}  // namespace
}  // namespace fd::ads
