// The promotion banner's rotation and link.
#include "game/ads/SuccessBanner.h"

#include "engine/core/World.h"
#include "engine/ui/ImageWidget.h"

namespace fd {

void SuccessBanner::Describe(TypeInfo<SuccessBanner>& t) {
    FD_FIELD(t, BannerImage);
    FD_FIELD(t, BannerSprites);
    FD_FIELD(t, Bannerurl);
    FD_OP(t, BannerLink);
}

void SuccessBanner::Awake() {
    int& bannerNo = BannerNo.In(GetWorld());
    const int count = static_cast<int>(BannerSprites.size());
    if (bannerNo >= count) bannerNo = 0;
    if (count == 0) {
        // Nothing to promote: no picture, and the counter stays where the next banner expects it.
        BannerImage->SetSprite(Sprite{});
        return;
    }
    BannerImage->SetSprite(BannerSprites[static_cast<size_t>(bannerNo)]);
    ++bannerNo;
}

void SuccessBanner::BannerLink() {
    const int index = BannerNo.In(GetWorld()) - 1;
    // Index -1 means no banner has shown a picture yet in this run (an empty list keeps BannerNo at 0);
    // a list of links shorter than the pictures is a fault of the scene. Either way there is no title.
    if (index < 0 || index >= static_cast<int>(Bannerurl.size())) {
        GetWorld().GetLog().Warning(
            Object().Path() + " SuccessBanner.BannerLink: no promoted title for picture " +
            std::to_string(index) + " (" + std::to_string(Bannerurl.size()) + " links); nothing opened");
        return;
    }
    GetWorld().OpenURL("market://details?id=" + Bannerurl[static_cast<size_t>(index)]);
}

}  // namespace fd
