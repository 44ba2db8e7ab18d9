// The promotion banner: one rotation over every banner made in a run, the link of the picture shown
// last, a rotation of its own in each world, and banners without pictures or links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/ImageWidget.h"
#include "game/ads/SuccessBanner.h"
#include "support/GameFixture.h"

namespace fd {
namespace {

class SuccessBannerTest : public ::testing::Test {
protected:
    /// A success panel's banner coming up: the fields are set before it wakes, as a scene sets them.
    SuccessBanner& MakeBanner(std::vector<Sprite> sprites, std::vector<std::string> links) {
        return MakeBannerIn(game.world, std::move(sprites), std::move(links));
    }
    SuccessBanner& MakeBannerIn(World& world, std::vector<Sprite> sprites, std::vector<std::string> links) {
        SceneObject& o = world.CreateObject("BannerImage" + std::to_string(++made));
        o.SetActive(false);
        auto& image = o.AddComponent<ImageWidget>();
        image.sprite = Sprite{"EditorPicture"};
        auto& banner = o.AddComponent<SuccessBanner>();
        banner.BannerImage = &image;
        banner.BannerSprites = std::move(sprites);
        banner.Bannerurl = std::move(links);
        o.SetActive(true);
        return banner;
    }
    SuccessBanner& MakeThreePictureBanner() { return MakeThreePictureBannerIn(game.world); }
    SuccessBanner& MakeThreePictureBannerIn(World& world) {
        return MakeBannerIn(world, {Sprite{"Promo0"}, Sprite{"Promo1"}, Sprite{"Promo2"}},
                            {"com.example.zero", "com.example.one", "com.example.two"});
    }
    static std::string Picture(SuccessBanner& b) { return b.BannerImage->sprite.name; }
    std::vector<std::string> Urls() {
        std::vector<std::string> out;
        for (const auto& e : game.world.GetTrace().Of("url")) out.push_back(e["url"]);
        return out;
    }

    test::GameFixture game;
    int made = 0;
};

TEST_F(SuccessBannerTest, FourBannersShowPictures0120AndEachLinkOpensTheLastPictureShown) {
    std::vector<std::string> pictures;
    for (int i = 0; i < 4; ++i) {
        SuccessBanner& banner = MakeThreePictureBanner();
        pictures.push_back(Picture(banner));
        banner.BannerLink();
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"Promo0", "Promo1", "Promo2", "Promo0"}));
    EXPECT_EQ(Urls(), (std::vector<std::string>{
                          "market://details?id=com.example.zero", "market://details?id=com.example.one",
                          "market://details?id=com.example.two", "market://details?id=com.example.zero"}));
    EXPECT_EQ(SuccessBanner::BannerNo.In(game.world), 1);
}

TEST_F(SuccessBannerTest, AnOlderBannerLinksToThePictureShownMostRecentlyByAnyBanner) {
    SuccessBanner& first = MakeThreePictureBanner();
    MakeThreePictureBanner();
    MakeThreePictureBanner();
    first.BannerLink();
    EXPECT_EQ(Urls(), std::vector<std::string>{"market://details?id=com.example.two"});
}

TEST_F(SuccessBannerTest, AnotherWorldKeepsARotationOfItsOwn) {
    MakeThreePictureBanner();
    MakeThreePictureBanner();
    test::GameFixture other;  // a new launch, or a scene audited beside the game
    EXPECT_EQ(Picture(MakeThreePictureBannerIn(other.world)), "Promo0");
    EXPECT_EQ(Picture(MakeThreePictureBanner()), "Promo2") << "the first world's rotation goes on";
    EXPECT_EQ(SuccessBanner::BannerNo.In(other.world), 1);
}

TEST_F(SuccessBannerTest, WithoutPicturesTheBannerShowsNothingAndItsLinkOpensNothing) {
    MakeThreePictureBanner();  // BannerNo 1
    SuccessBanner& empty = MakeBanner({}, {});
    EXPECT_EQ(Picture(empty), "");
    EXPECT_EQ(SuccessBanner::BannerNo.In(game.world), 0);

    // Index -1: nothing was shown since, so there is no title to open.
    empty.BannerLink();
    EXPECT_EQ(Urls(), std::vector<std::string>{});
    EXPECT_TRUE(game.world.GetLog().Contains("SuccessBanner.BannerLink: no promoted title for picture -1"));
    EXPECT_EQ(game.world.GetLog().CountLevel(LogLevel::Error), 0);

    // The next banner with pictures starts from the first.
    EXPECT_EQ(Picture(MakeThreePictureBanner()), "Promo0");
}

TEST_F(SuccessBannerTest, ALinkListShorterThanThePicturesOpensNothingForTheMissingEntry) {
    SuccessBanner& banner = MakeBanner({Sprite{"Promo0"}, Sprite{"Promo1"}}, {"com.example.zero"});
    banner.BannerLink();
    MakeBanner({Sprite{"Promo0"}, Sprite{"Promo1"}}, {"com.example.zero"});
    banner.BannerLink();
    EXPECT_EQ(Urls(), std::vector<std::string>{"market://details?id=com.example.zero"});
    EXPECT_TRUE(game.world.GetLog().Contains("no promoted title for picture 1 (1 links)"));
}

}  // namespace
}  // namespace fd
