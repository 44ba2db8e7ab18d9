// The ad identifiers of the build keep the forms their networks expect, whatever values a store build
// puts in.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "game/ads/AdUnits.h"

namespace fd {
namespace {

/// `form` is literal text where each 'D' stands for one decimal digit.
bool MatchesForm(std::string_view value, std::string_view form) {
    if (value.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const bool ok =
            form[i] == 'D' ? std::isdigit(static_cast<unsigned char>(value[i])) != 0 : value[i] == form[i];
        if (!ok) return false;
    }
    return true;
}

/// Dot-separated lower-case words, at least two, each starting with a letter.
bool IsPackageName(std::string_view value) {
    int words = 0;
    size_t start = 0;
    while (start <= value.size()) {
        const size_t dot = std::min(value.find('.', start), value.size());
        const std::string_view word = value.substr(start, dot - start);
        if (word.empty() || !std::islower(static_cast<unsigned char>(word[0]))) return false;
        for (char c : word)
            if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)))
                return false;
        ++words;
        start = dot + 1;
    }
    return words >= 2;
}

TEST(AdUnits, EveryIdentifierHasTheFormItsNetworkExpects) {
    const std::string publisher = "mobile-ads-pub-" + std::string(16, 'D');
    const std::string unit = publisher + "/" + std::string(10, 'D');
    const struct {
        const char* name;
        const std::string& value;
        std::string form;
    } ids[] = {
        {"VIDEO_ADS", AdUnits::VIDEO_ADS, std::string(7, 'D')},
        {"ADMOB_ID", AdUnits::ADMOB_ID, publisher + "~" + std::string(10, 'D')},
        {"ADMOB_BANNER", AdUnits::ADMOB_BANNER, unit},
        {"ADMOB_SUCCESS_BANNER", AdUnits::ADMOB_SUCCESS_BANNER, unit},
        {"ADMOB_INTERSITIAL", AdUnits::ADMOB_INTERSITIAL, unit},
        {"FBADS", AdUnits::FBADS, std::string(15, 'D') + "_" + std::string(15, 'D')},
    };
    for (const auto& id : ids) EXPECT_TRUE(MatchesForm(id.value, id.form)) << id.name << " = " << id.value;
    EXPECT_TRUE(IsPackageName(AdUnits::BUNDLE_ID)) << AdUnits::BUNDLE_ID;
    // The three ad units are three different placements.
    EXPECT_NE(AdUnits::ADMOB_BANNER, AdUnits::ADMOB_SUCCESS_BANNER);
    EXPECT_NE(AdUnits::ADMOB_BANNER, AdUnits::ADMOB_INTERSITIAL);
    EXPECT_NE(AdUnits::ADMOB_SUCCESS_BANNER, AdUnits::ADMOB_INTERSITIAL);
}

TEST(AdUnits, TheFormCheckRefusesNearMisses) {
    EXPECT_FALSE(MatchesForm("123456", "DDDDDDD"));
    EXPECT_FALSE(MatchesForm("12345a7", "DDDDDDD"));
    EXPECT_FALSE(MatchesForm("mobile-ads-pub-1~2", "mobile-ads-pub-D/D"));
    EXPECT_FALSE(IsPackageName("familyday"));
    EXPECT_FALSE(IsPackageName("com.Family.day"));
    EXPECT_FALSE(IsPackageName("com..day"));
}

}  // namespace
}  // namespace fd
