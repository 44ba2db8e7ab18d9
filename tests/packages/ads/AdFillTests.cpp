// Every source answers a load the same way for a given fill: the table runs each fill against each of
// the five sources through the calls the game makes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "packages/ads/AdLocation.h"
#include "packages/ads/AdSimulator.h"
#include "packages/ads/FirstNetworkAds.h"
#include "packages/ads/MobileAds.h"
#include "packages/ads/SecondNetworkInterstitial.h"
#include "packages/ads/VideoAds.h"

namespace fd::ads {
namespace {

struct FillCase {
    const char* name;
    AdFill fill;
    double advanceTo;  // one Advance after the load, made at time 0
    bool ready;        // is-loaded / is-ready afterwards, and so what a show does
    bool loaded;       // a "loaded" answer came (net2: didLoad ran)
    bool failed;       // a "failed" answer came (net2: didFailToLoad ran with the error)
};

const FillCase cFillCases[] = {
    {"Ready", AdFill::Ready(), 0.0, true, true, false},
    {"ReadyLater", AdFill::Ready(), 50.0, true, true, false},
    {"Never", AdFill::Never(), 1000.0, false, false, false},
    {"AfterThreeAt2_9", AdFill::ReadyAfter(3.0), 2.9, false, false, false},
    {"AfterThreeAt3", AdFill::ReadyAfter(3.0), 3.0, true, true, false},
    {"Fails", AdFill::Fails("No fill"), 1.0, false, false, true},
};

void PrintTo(const FillCase& fillCase, std::ostream* out) {
    *out << fillCase.name;
}

// The calls the game makes on one source, behind one face so the table can run them all.
struct SourceUnderTest {
    std::function<void()> load;
    std::function<bool()> ready;
    std::function<bool()> show;  // true when an ad went up
};

class AdFillTable : public ::testing::TestWithParam<std::tuple<AdSource, FillCase>> {
protected:
    SourceUnderTest Make(AdSource source) {
        switch (source) {
            case AdSource::MobileBanner: {
                auto banner = mobile.CreateBannerView("unit/banner", AdSize::SmartBanner, AdPosition::Top);
                return {[banner] { banner->Load(AdRequest::Builder().Build()); },
                        [banner] { return banner->IsLoaded(); },
                        [banner] {
                            banner->Show();
                            return banner->IsOnScreen();
                        }};
            }
            case AdSource::MobileInterstitial: {
                auto ad = mobile.CreateInterstitial("unit/interstitial");
                return {[ad] { ad->Load(AdRequest::Builder().Build()); }, [ad] { return ad->IsLoaded(); },
                        [ad] { return ad->Show(); }};
            }
            case AdSource::Video:
                return {[this] { video.Initialize("1234567"); }, [this] { return video.IsReady(); },
                        [this] { return video.Show(); }};
            case AdSource::FirstNetwork:
                return {[this] { net1.CacheInterstitial(AdLocation::Default); },
                        [this] { return net1.HasInterstitial(AdLocation::Default); },
                        [this] { return net1.ShowInterstitial(AdLocation::Default); }};
            case AdSource::SecondNetwork: {
                auto ad = SecondNetworkInterstitial::Create(sim, "placement_1");
                ad->Register("Ads/Manager");
                ad->didLoad = [this] { ++didLoadCalls; };
                ad->didFailToLoad = [this](const std::string& error) {
                    ++didFailCalls;
                    lastError = error;
                };
                return {[ad] { ad->Load(); }, [ad] { return ad->IsLoaded(); }, [ad] { return ad->Show(); }};
            }
        }
        return {};
    }

    AdSimulator sim;
    MobileAds mobile{sim};
    VideoAds video{sim};
    FirstNetworkAds net1{sim};
    int didLoadCalls = 0;
    int didFailCalls = 0;
    std::string lastError;
};

TEST_P(AdFillTable, LoadIsAnsweredAtAdvanceByTheFillAndDecidesTheShow) {
    const auto& [source, fillCase] = GetParam();
    sim.SetFill(source, fillCase.fill);
    SourceUnderTest under = Make(source);

    under.load();
    // Nothing is answered inside the load call, whatever the fill.
    EXPECT_FALSE(under.ready());
    EXPECT_EQ(sim.Count(source, "loaded"), 0);
    EXPECT_EQ(sim.Count(source, "failed"), 0);
    EXPECT_EQ(didLoadCalls + didFailCalls, 0);

    sim.Advance(fillCase.advanceTo);
    EXPECT_EQ(under.ready(), fillCase.ready);
    EXPECT_EQ(sim.Count(source, "loaded"), fillCase.loaded ? 1 : 0);
    EXPECT_EQ(sim.Count(source, "failed"), fillCase.failed ? 1 : 0);
    if (fillCase.failed) {
        ASSERT_FALSE(sim.History().empty());
        EXPECT_EQ(sim.History().back().op, "failed");
        EXPECT_EQ(sim.History().back().error, "No fill");
    }
    if (source == AdSource::SecondNetwork) {
        EXPECT_EQ(didLoadCalls, fillCase.loaded ? 1 : 0);
        EXPECT_EQ(didFailCalls, fillCase.failed ? 1 : 0);
        EXPECT_EQ(lastError, fillCase.failed ? "No fill" : "");
    }

    EXPECT_EQ(under.show(), fillCase.ready);
    EXPECT_EQ(sim.ShowCount(source), fillCase.ready ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllSourcesAndFills, AdFillTable,
    ::testing::Combine(::testing::Values(AdSource::MobileBanner, AdSource::MobileInterstitial,
                                         AdSource::Video, AdSource::FirstNetwork, AdSource::SecondNetwork),
                       ::testing::ValuesIn(cFillCases)),
    [](const ::testing::TestParamInfo<AdFillTable::ParamType>& param) {
        std::string name(AdSourceName(std::get<0>(param.param)));
        std::erase(name, '-');
        return name + "_" + std::get<1>(param.param).name;
    });

}  // namespace
}  // namespace fd::ads
