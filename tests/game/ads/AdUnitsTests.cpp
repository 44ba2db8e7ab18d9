// The ad identifiers of the build keep the forms their networks expect, whatever values a store build
// puts in.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game/ads/AdUnits.h"

namespace fd {
namespace {

TEST(AdUnits, EveryIdentifierHasTheFormItsNetworkExpects) {
    const std::string publisher = "ca-app-pub-[0-9]{16}";
    const struct {
        const char* name;
        const std::string& value;
        std::string form;
    } ids[] = {
        {"BUNDLE_ID", AdUnits::BUNDLE_ID, "[a-z][a-z0-9]*(\\.[a-z][a-z0-9]*)+"},
        {"VIDEO_ADS", AdUnits::VIDEO_ADS, "[0-9]{7}"},
        {"ADMOB_ID", AdUnits::ADMOB_ID, publisher + "~[0-9]{10}"},
        {"ADMOB_BANNER", AdUnits::ADMOB_BANNER, publisher + "/[0-9]{10}"},
        {"ADMOB_SUCCESS_BANNER", AdUnits::ADMOB_SUCCESS_BANNER, publisher + "/[0-9]{10}"},
        {"ADMOB_INTERSITIAL", AdUnits::ADMOB_INTERSITIAL, publisher + "/[0-9]{10}"},
        {"FBADS", AdUnits::FBADS, "[0-9]{15}_[0-9]{15}"},
    };
    for (const auto& id : ids)
        EXPECT_TRUE(std::regex_match(id.value, std::regex(id.form))) << id.name << " = " << id.value;
    // The three ad units are three different placements.
    EXPECT_NE(AdUnits::ADMOB_BANNER, AdUnits::ADMOB_SUCCESS_BANNER);
    EXPECT_NE(AdUnits::ADMOB_BANNER, AdUnits::ADMOB_INTERSITIAL);
    EXPECT_NE(AdUnits::ADMOB_SUCCESS_BANNER, AdUnits::ADMOB_INTERSITIAL);
}

}  // namespace
}  // namespace fd
