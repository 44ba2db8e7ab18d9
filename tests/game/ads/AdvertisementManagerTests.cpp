// The ad manager and its second-network adapter on the real first scene, with the real stand-ins driven
// by the simulator and frames stepped: launch requests, the placement table, later copies, renewal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/ads/AdUnits.h"
#include "game/ads/AdsSystem.h"
#include "game/ads/AdvertisementManager.h"
#include "game/ads/InterstitialAdScene.h"
#include "packages/ads/BannerView.h"
#include "packages/ads/InterstitialAd.h"
#include "support/GameFixture.h"

namespace fd {
namespace {

using ads::AdFill;
using ads::AdSource;

// Drives the ad manager from the outside and judges it by what it leaves behind. A typical test
// calls Launch to install an ad system with chosen answers and load the first scene, steps frames
// so that the queued answers arrive, then runs a manager operation by name. It then compares the
// simulator's history, the log and the trace with what that operation should have caused. Launch
// must come before Sim, Manager or Adapter, because these reach through pointers that are set
// during it. The parameterised placement table reuses the same fixture with a different set of
// ready sources per row.
constexpr const char* cAdOpened = "HandleAdOpened event received";

// GoogleTest builds a new fixture, and so a new world, for each test, which is why history sizes
// and log counts can be compared with absolute numbers.
class AdManagerTest : public ::testing::Test {
protected:
    /// Installs the ad platform with `mode` and loads the first scene (the launch requests run there).
    void Launch(const ads::AdsMode& mode = ads::AdsMode::All()) {
        // The system has to be in the world before the scene loads, since the manager asks for its
        // ads during the load and reports an error when it finds no system.
        system = &game.world.AddSystem<AdsSystem>(game.world, mode);
        game.Load("MainMenu");
    }
    // Valid after Launch; until then the pointer is null.
    ads::AdSimulator& Sim() { return system->Simulator(); }
    // Reads the static instance on each call, so a test can notice if a later copy has taken the
    // first manager's place.
    AdvertisementManager& Manager() { return *AdvertisementManager::instance; }
    InterstitialAdScene& Adapter() { return Manager().Require<InterstitialAdScene>(); }
    /// Runs a manager operation by name, as a button binding or another component would.
    void Call(const std::string& op) {
        // Looks the operation up by its registered name, so odd spellings such as StartInstuctions
        // must match exactly. A failed ASSERT here leaves this helper and not the calling test;
        // the test goes on with the failure recorded.
        const OpInfo* info = TypeOf<AdvertisementManager>().FindOp(op);
        ASSERT_NE(info, nullptr) << op;
        info->call(Manager(), 0);
    }
    /// History events as "source op detail".
    std::vector<std::string> Events(size_t from = 0) {
        // Pass the history size noted earlier as `from` to see what happened since; when nothing
        // did, the result is empty.
        std::vector<std::string> out;
        const auto& history = Sim().History();
        for (size_t i = from; i < history.size(); ++i)
            out.push_back(history[i].source + " " + history[i].op + " " + history[i].detail);
        return out;
    }
    // Counts over the whole life of the world, so tests that repeat an action expect 1, then 2,
    // and not 1 each time.
    int Logged(const std::string& line) { return game.world.GetLog().Count(line); }

    // Starts with no ad system, so that Launch can add one with the mode a test wants and another
    // test can load the scene without one.
    test::GameFixture game{test::GameFixture::Ads::None};
    AdsSystem* system = nullptr;
};

// ------------------------------------------------------------------ launch

TEST_F(AdManagerTest, LaunchRequestsEveryAdInOrderOnceTheFirstSceneIsLoaded) {
    Launch();
    // The second network registers its ad under the path of the manager's object, so the path is
    // needed to build the expected list.
    const std::string path = Manager().Object().Path();
    // Compared as a whole, so a missing, extra or reordered request fails. No frame has been
    // stepped yet, so the list holds requests and no answers. The rectangle's hide comes directly
    // after its load, which is what keeps it off screen once its picture arrives.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "video initialise " + AdUnits::VIDEO_ADS,
                            "video load defaultVideo",
                            "mobile initialise " + AdUnits::ADMOB_ID,
                            "mobile-banner create " + AdUnits::ADMOB_BANNER,
                            "mobile-banner load " + AdUnits::ADMOB_BANNER,
                            "mobile-interstitial create " + AdUnits::ADMOB_INTERSITIAL,
                            "mobile-interstitial load " + AdUnits::ADMOB_INTERSITIAL,
                            "mobile-banner create " + AdUnits::ADMOB_SUCCESS_BANNER,
                            "mobile-banner load " + AdUnits::ADMOB_SUCCESS_BANNER,
                            "mobile-banner hide " + AdUnits::ADMOB_SUCCESS_BANNER,
                            "net1 cache Home Screen",
                            "net1 cache Default",
                            "net2 create " + AdUnits::FBADS,
                            "net2 register " + AdUnits::FBADS + " @ " + path,
                            "net2 load " + AdUnits::FBADS,
                        }));
    EXPECT_EQ(Manager().bannerView->Size(), ads::AdSize::SmartBanner);
    EXPECT_EQ(Manager().bannerView->Position(), ads::AdPosition::Top);
    EXPECT_EQ(Manager().successBannerView->Size(), ads::AdSize::MediumRectangle);
    EXPECT_EQ(Manager().successBannerView->Position(), ads::AdPosition::BottomLeft);

    // The answers arrive with the first frame: the top banner comes up, the rectangle stays hidden.
    game.Step();
    EXPECT_TRUE(Manager().bannerView->IsOnScreen());
    EXPECT_TRUE(Manager().successBannerView->IsLoaded());
    EXPECT_FALSE(Manager().successBannerView->IsOnScreen());
    EXPECT_TRUE(Manager().CurrentInterstitial()->IsLoaded());
    EXPECT_TRUE(Adapter().IsLoaded());
    // Two interstitials are loaded by now, one from each network, yet the line is expected once:
    // only one of the two paths logs it.
    EXPECT_EQ(Logged("Interstitial ad loaded."), 1);
}

TEST_F(AdManagerTest, AdEventsBecomeAdTraceLines) {
    // The mode text is source=answer, and what follows "fail:" is the error message that later
    // appears in the trace.
    Launch(ads::ParseAdsMode("net2=fail:No fill").mode);
    game.Step();
    std::vector<nlohmann::json> lines = game.world.GetTrace().Of("ad");
    // One trace line per history event: equal sizes show that none was dropped or written twice.
    ASSERT_EQ(lines.size(), Sim().History().size());
    EXPECT_EQ(lines.front()["source"], "video");
    EXPECT_EQ(lines.front()["op"], "initialise");
    EXPECT_EQ(lines.front()["detail"], AdUnits::VIDEO_ADS);
    const auto failed =
        std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l["op"] == "failed"; });
    // Must be an ASSERT, because the next lines dereference the iterator and that is undefined at
    // end().
    ASSERT_NE(failed, lines.end());
    EXPECT_EQ((*failed)["source"], "net2");
    EXPECT_EQ((*failed)["error"], "No fill");
}

TEST_F(AdManagerTest, WithoutAnAdSystemTheManagerReportsTheFaultInsteadOfCrashing) {
    // Loads the scene directly and skips Launch, so `system` stays null and Sim() can't be used in
    // this test.
    game.Load("MainMenu");
    EXPECT_TRUE(game.world.GetLog().Contains("no AdsSystem in this world"));
    // Exactly one error: the fault is reported once and does not set off further ones during the
    // load.
    EXPECT_EQ(game.world.GetLog().CountLevel(LogLevel::Error), 1);
}

// ------------------------------------------------------------------ later copies and scene loads

TEST_F(AdManagerTest, TheFirstManagerSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    Launch();
    game.Step();
    AdvertisementManager* first = &Manager();
    // These handles are kept to compare with after the scene loads; equality then means the
    // manager still holds the very same ads, not new ones with equal settings.
    const auto banner = first->bannerView;
    const auto rectangle = first->successBannerView;
    const auto interstitial = first->CurrentInterstitial();
    const auto secondNetworkAd = Adapter().CurrentAd();
    const size_t eventsBefore = Sim().History().size();

    // Another scene, then the first scene again.
    const auto dir = std::filesystem::path(::testing::TempDir()) / "ads_other_scene";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next line loads it.
    std::ofstream(dir / "Other.scene.json") << R"({"scene": "Other", "objects": [{"name": "Thing"}]})";
    ASSERT_EQ(game.world.LoadSceneFile(dir / "Other.scene.json", "Other").Error(), "");
    // The other scene has no manager of its own, so the instance can still be there only if the
    // first one outlived the scene change.
    EXPECT_EQ(&Manager(), first);
    // The first scene brings its own AdManager again, so for a moment there is a second copy that
    // has to give way to the first.
    game.Load("MainMenu");
    game.Step();

    std::vector<AdvertisementManager*> managers = game.world.FindObjectsOfType<AdvertisementManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(game.world.FindAllNamed("AdManager").size(), 1u);
    EXPECT_EQ(&Manager(), first);
    EXPECT_EQ(first->bannerView, banner);
    EXPECT_EQ(first->successBannerView, rectangle);
    EXPECT_EQ(first->CurrentInterstitial(), interstitial);
    EXPECT_TRUE(interstitial->IsLoaded());
    EXPECT_EQ(Adapter().CurrentAd(), secondNetworkAd);
    EXPECT_TRUE(Adapter().IsLoaded());
    // The top banner and the rectangle. A copy that had run the launch requests would have added
    // two more.
    EXPECT_EQ(system->Mobile().Banners().size(), 2u);
    // The copy asked for nothing.
    EXPECT_EQ(Events(eventsBefore), std::vector<std::string>{});
}

// ------------------------------------------------------------------ placements

struct Ready {
    // Filled by position, so the order of the fields matters to the table: {false, true, true,
    // true} means that just the interstitial is missing.
    bool interstitial, video, net2, net1;
};

// One row of the table: which operation to run, which sources are ready, and the full list of show
// events expected. The label becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores.
struct PlacementCase {
    const char* label;
    const char* placement;
    Ready ready;
    /// Every show call and its answer, "source op" (with the location for the first network).
    std::vector<std::string> shows;
};

// GoogleTest uses this to print the parameter when a row fails; without it the message would show
// the raw bytes of the struct. It has to stay in the namespace of PlacementCase to be found.
std::ostream& operator<<(std::ostream& os, const PlacementCase& c) {
    return os << c.label;
}

// A source that is asked and has an ad leaves two events, the request and its answer, so each
// successful outcome is a pair.
const std::vector<std::string> cInterstitial = {"mobile-interstitial show", "mobile-interstitial shown"};
const std::vector<std::string> cVideo = {"video show", "video shown"};
const std::vector<std::string> cNet2 = {"net2 show", "net2 shown"};
const std::vector<std::string> cNet1Home = {"net1 show Home Screen", "net1 shown Home Screen"};
const std::vector<std::string> cNet1Default = {"net1 show Default", "net1 shown Default"};
const std::vector<std::string> cNothing = {};

constexpr Ready cAll{true, true, true, true};
constexpr Ready cNone{false, false, false, false};

// Joins the launch helpers with GetParam, so each row gets its own world and history.
class PlacementTest : public AdManagerTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ShowsTheFirstReadySourceAndAsksNoLaterOne) {
    const PlacementCase& c = GetParam();
    // Starts with every source off and switches on what the row names, so no row depends on the
    // defaults of the full mode.
    ads::AdsMode mode = ads::AdsMode::None();
    auto fill = [](bool ready) { return ready ? AdFill::Ready() : AdFill::Never(); };
    mode.For(AdSource::MobileBanner) = AdFill::Ready();
    mode.For(AdSource::MobileInterstitial) = fill(c.ready.interstitial);
    mode.For(AdSource::Video) = fill(c.ready.video);
    mode.For(AdSource::SecondNetwork) = fill(c.ready.net2);
    mode.For(AdSource::FirstNetwork) = fill(c.ready.net1);
    Launch(mode);
    // The answers to the launch requests arrive with the frames; calling the placement before them
    // would find nothing loaded. The mark is taken afterwards so that launch events stay out of
    // the comparison.
    game.Step(2);
    const size_t from = Sim().History().size();

    Call(c.placement);

    std::vector<std::string> shows;
    // Iterates over a copy of the events added since the mark; the range-for keeps that temporary
    // vector alive for the whole loop.
    for (const auto& e :
         std::vector(Sim().History().begin() + static_cast<long>(from), Sim().History().end())) {
        // "not-ready" is kept on purpose: a source that was asked in vain must show up in the
        // list, or the test could not tell it from one that was passed over.
        if (e.op != "show" && e.op != "shown" && e.op != "not-ready") continue;
        // Only the first network has named locations, so a row reads "net1 show Default" but plain
        // "video show".
        shows.push_back(e.source + " " + e.op + (e.source == "net1" ? " " + e.detail : ""));
    }
    EXPECT_EQ(shows, c.shows);
    // Combination2 is the one placement that writes this line, once per call.
    EXPECT_EQ(Logged("add1"), std::string(c.placement) == "Combination2" ? 1 : 0);
}

// Read together, the rows give each placement's order. Combination1 tries video, interstitial,
// second network, then the first network's Default location; Combination2 swaps the first two.
// MainMenu goes from video straight to the first network, even with an interstitial ready.
// MainStart has no fallback at all, and StartInstuctions inherits that once the second network has
// nothing. The first network is asked without checking its cache, which is why the cNone row
// expects a request and a "not-ready".
INSTANTIATE_TEST_SUITE_P(
    EveryPlacement, PlacementTest,
    ::testing::Values(
        PlacementCase{"MainStart_Interstitial", "MainStart", cAll, cInterstitial},
        PlacementCase{
            "MainStart_NoInterstitial_ShowsNothing", "MainStart", {false, true, true, true}, cNothing},
        PlacementCase{"MainExit_Interstitial", "MainExit", cAll, cInterstitial},
        PlacementCase{
            "MainExit_NoInterstitial_FirstNetworkHome", "MainExit", {false, true, true, true}, cNet1Home},
        PlacementCase{"MainMenu_VideoBeforeInterstitial", "MainMenu", cAll, cVideo},
        PlacementCase{
            "MainMenu_NoVideo_FirstNetworkDefault", "MainMenu", {true, false, true, true}, cNet1Default},
        PlacementCase{"Restart_Interstitial", "Restart", cAll, cInterstitial},
        PlacementCase{
            "Restart_NoInterstitial_FirstNetworkHome", "Restart", {false, true, true, true}, cNet1Home},
        PlacementCase{"StartInstuctions_SecondNetworkFirst", "StartInstuctions", cAll, cNet2},
        PlacementCase{"StartInstuctions_NoSecondNetwork_AsMainStart",
                      "StartInstuctions",
                      {true, true, false, true},
                      cInterstitial},
        PlacementCase{"StartInstuctions_NothingLoaded_FirstNetworkNotAsked",
                      "StartInstuctions",
                      {false, true, false, true},
                      cNothing},
        PlacementCase{"StartInstuctions1_Interstitial", "StartInstuctions1", cAll, cInterstitial},
        PlacementCase{"StartInstuctions1_OnlySecondNetwork_FirstNetworkHome",
                      "StartInstuctions1",
                      {false, false, true, true},
                      cNet1Home},
        PlacementCase{"Combination1_VideoFirst", "Combination1", cAll, cVideo},
        PlacementCase{
            "Combination1_NoVideo_Interstitial", "Combination1", {true, false, true, true}, cInterstitial},
        PlacementCase{"Combination1_OnlySecondNetwork", "Combination1", {false, false, true, true}, cNet2},
        PlacementCase{"Combination1_NothingElse_FirstNetworkDefault",
                      "Combination1",
                      {false, false, false, true},
                      cNet1Default},
        PlacementCase{"Combination1_FirstNetworkAskedEvenWithNothingCached",
                      "Combination1",
                      cNone,
                      {"net1 show Default", "net1 not-ready Default"}},
        PlacementCase{"Combination2_InterstitialBeforeVideo", "Combination2", cAll, cInterstitial},
        PlacementCase{"Combination2_NoInterstitial_Video", "Combination2", {false, true, true, true}, cVideo},
        PlacementCase{"Combination2_OnlySecondNetwork", "Combination2", {false, false, true, true}, cNet2},
        PlacementCase{"Combination2_NothingElse_FirstNetworkDefault",
                      "Combination2",
                      {false, false, false, true},
                      cNet1Default}),
    [](const auto& param) { return std::string(param.param.label); });

// ------------------------------------------------------------------ store links

TEST_F(AdManagerTest, StoreLinksOpenTheRatePageAndThePublisherSearch) {
    Launch();
    Call("RateUs");
    Call("MoreGames");
    const auto urls = game.world.GetTrace().Of("url");
    // Checked before indexing, and it also shows that each operation opened exactly one address.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0]["url"], "market://details?id=" + AdUnits::BUNDLE_ID);
    EXPECT_EQ(urls[1]["url"], "market://search?q=pub:Family+Day+Games");
}

// ------------------------------------------------------------------ renewal

TEST_F(AdManagerTest, TheInterstitialIsDestroyedAndRequestedAgainAfterEachClose) {
    Launch();
    game.Step();
    for (int cycle = 1; cycle <= 2; ++cycle) {
        // Fetched anew in each round, because the previous round replaced the ad. Holding the
        // handle lets the test question the old ad after the manager has moved on.
        const auto shown = Manager().CurrentInterstitial();
        ASSERT_TRUE(shown->IsLoaded()) << "cycle " << cycle;
        Call("Restart");
        EXPECT_TRUE(shown->IsShowing());
        // Still the count of the earlier rounds: showing the ad does not log the event at once, it
        // arrives with a later frame.
        EXPECT_EQ(Logged(cAdOpened), cycle - 1);

        // The extra 0.1 s takes the run past the closing moment and leaves frames for the
        // replacement to load.
        game.StepSeconds(Sim().closeAfterSeconds + 0.1);
        EXPECT_EQ(Logged(cAdOpened), cycle);
        EXPECT_TRUE(shown->IsDestroyed());
        EXPECT_NE(Manager().CurrentInterstitial(), shown);
        EXPECT_TRUE(Manager().CurrentInterstitial()->IsLoaded());
        // One creation at launch plus one per close: 2 after the first round, 3 after the second,
        // against 1 and 2 destroyed.
        EXPECT_EQ(Sim().Count(AdSource::MobileInterstitial, "create"), cycle + 1);
        EXPECT_EQ(Sim().Count(AdSource::MobileInterstitial, "destroy"), cycle);
    }
}

TEST_F(AdManagerTest, AFailedInterstitialLoadIsNotRetriedAndPlacementsFallThrough) {
    Launch(ads::ParseAdsMode("mobile-interstitial=fail:No fill").mode);
    game.StepSeconds(10.0);
    EXPECT_EQ(Sim().Count(AdSource::MobileInterstitial, "load"), 1);
    EXPECT_EQ(Sim().Count(AdSource::MobileInterstitial, "failed"), 1);
    Call("MainExit");
    // Zero requests, not a refused one: the manager checks that the interstitial is loaded before
    // asking it to show.
    EXPECT_EQ(Sim().Count(AdSource::MobileInterstitial, "show"), 0);
    EXPECT_EQ(Sim().ShowCount(AdSource::FirstNetwork), 1);
    // Waits again after the placement fell through, to show that a missed showing does not start a
    // new load either.
    game.StepSeconds(10.0);
    EXPECT_EQ(Sim().Count(AdSource::MobileInterstitial, "load"), 1);
}

TEST_F(AdManagerTest, OpeningTheTopBannerRenewsItAndLeavesTheOldViewAlone) {
    Launch();
    game.Step();
    const auto old = Manager().bannerView;
    ASSERT_TRUE(Sim().TapBanner(*old));
    // The tap is only queued; the manager hears of it and swaps the view in this frame. The new
    // view's own load answer needs the next one.
    game.Step();
    EXPECT_EQ(Logged(cAdOpened), 1);
    const auto renewed = Manager().bannerView;
    ASSERT_NE(renewed, old);
    EXPECT_EQ(renewed->AdUnitId(), AdUnits::ADMOB_BANNER);
    EXPECT_EQ(renewed->Size(), ads::AdSize::SmartBanner);
    EXPECT_EQ(renewed->Position(), ads::AdPosition::Top);
    // Unlike an interstitial, the old banner is not taken down on renewal, so it stays visible
    // while the new one loads.
    EXPECT_TRUE(old->IsOnScreen());
    game.Step();
    EXPECT_TRUE(renewed->IsOnScreen());
    // The new view is renewed by its own taps too.
    ASSERT_TRUE(Sim().TapBanner(*renewed));
    game.Step();
    EXPECT_EQ(Logged(cAdOpened), 2);
    EXPECT_NE(Manager().bannerView, renewed);
}

TEST_F(AdManagerTest, OpeningTheSuccessRectangleRenewsItHidden) {
    Launch();
    game.Step();
    const auto top = Manager().bannerView;
    const auto old = Manager().successBannerView;
    old->Show();  // as the success panel does
    ASSERT_TRUE(Sim().TapBanner(*old));
    game.Step();
    EXPECT_EQ(Logged(cAdOpened), 1);
    const auto renewed = Manager().successBannerView;
    ASSERT_NE(renewed, old);
    EXPECT_EQ(renewed->AdUnitId(), AdUnits::ADMOB_SUCCESS_BANNER);
    EXPECT_EQ(renewed->Size(), ads::AdSize::MediumRectangle);
    EXPECT_EQ(renewed->Position(), ads::AdPosition::BottomLeft);
    game.Step();
    EXPECT_TRUE(renewed->IsLoaded());
    // The old rectangle was visible when tapped, yet its replacement comes up hidden, as at
    // launch; whoever wants it must call Show again.
    EXPECT_FALSE(renewed->IsOnScreen());
    EXPECT_EQ(Manager().bannerView, top);
    EXPECT_TRUE(top->IsOnScreen());
    // Two at launch and one renewal, so the tap on the rectangle did not renew the top banner as
    // well.
    EXPECT_EQ(Sim().Count(AdSource::MobileBanner, "create"), 3);
}

// ------------------------------------------------------------------ second-network adapter

TEST_F(AdManagerTest, SecondNetworkAdIsShownOnceThenDisposedAndReloadedWhenClosed) {
    Launch();
    game.Step();
    const auto first = Adapter().CurrentAd();
    ASSERT_TRUE(Adapter().IsLoaded());

    Call("StartInstuctions");
    EXPECT_TRUE(first->IsShowing());
    // The ad counts as not loaded as soon as it is shown, before any frame passes, and this is
    // what sends the next call to the fallback.
    EXPECT_FALSE(Adapter().IsLoaded());
    // Shown already: the next instructions OK falls back to the mobile-ads interstitial.
    Call("StartInstuctions");
    EXPECT_EQ(Sim().ShowCount(AdSource::SecondNetwork), 1);
    EXPECT_EQ(Sim().ShowCount(AdSource::MobileInterstitial), 1);

    game.Step();
    EXPECT_EQ(Logged("Interstitial ad logged impression."), 1);
    ASSERT_TRUE(Sim().ClickAd(*first));
    game.Step();
    EXPECT_EQ(Logged("Interstitial ad clicked."), 1);

    // No margin is added here, because the two frames stepped since the showing already count
    // towards the closing time.
    game.StepSeconds(Sim().closeAfterSeconds);
    EXPECT_EQ(Logged("Interstitial ad did close."), 1);
    EXPECT_TRUE(first->IsDisposed());
    const auto second = Adapter().CurrentAd();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->PlacementId(), AdUnits::FBADS);
    EXPECT_EQ(second->Owner(), Manager().Object().Path());
    EXPECT_TRUE(Adapter().IsLoaded());
    // The closed flag belongs to the current ad and must be back to false for the new one.
    EXPECT_FALSE(Adapter().DidClose());
    EXPECT_EQ(Logged("Interstitial ad loaded."), 2);
    EXPECT_EQ(Logged("Interstitial activity destroyed without being closed first."), 0);

    Call("StartInstuctions");
    EXPECT_TRUE(second->IsShowing());
    EXPECT_EQ(Sim().ShowCount(AdSource::SecondNetwork), 2);
}

TEST_F(AdManagerTest, SecondNetworkAdLeftWithoutClosingSaysTheGameShouldResume) {
    Launch();
    game.Step();
    const auto ad = Adapter().CurrentAd();
    ASSERT_TRUE(ad);
    Call("StartInstuctions");
    // Ends the ad without a close event, the path on which the adapter logs its own two lines
    // instead.
    ASSERT_TRUE(Sim().LeaveAd(*ad));
    game.Step();
    EXPECT_EQ(Logged("Interstitial activity destroyed without being closed first."), 1);
    EXPECT_EQ(Logged("Game should resume."), 1);
    game.StepSeconds(5.0);
    EXPECT_EQ(Logged("Interstitial ad did close."), 0);
}

TEST_F(AdManagerTest, AFailedSecondNetworkLoadOnlyLogsAndIsNotRetried) {
    // Video and the mobile interstitial are silenced as well, so that Combination1 runs through
    // its whole order down to the first network.
    Launch(ads::ParseAdsMode("net2=fail:No fill,video=never,mobile-interstitial=never").mode);
    game.StepSeconds(10.0);
    EXPECT_EQ(Logged("Interstitial ad failed to load with error: No fill"), 1);
    EXPECT_EQ(Sim().Count(AdSource::SecondNetwork, "load"), 1);
    EXPECT_FALSE(Adapter().IsLoaded());
    // A failed load is an ordinary outcome and is logged below the Error level.
    EXPECT_EQ(game.world.GetLog().CountLevel(LogLevel::Error), 0);

    // Nothing else is ready either: the adapter hands on to the first network.
    Call("Combination1");
    EXPECT_EQ(Sim().Count(AdSource::SecondNetwork, "show"), 0);
    EXPECT_EQ(Sim().Count(AdSource::FirstNetwork, "show"), 1);
}

}  // namespace
}  // namespace fd
