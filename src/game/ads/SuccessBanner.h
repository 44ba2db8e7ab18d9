// The in-house promotion picture on the level-success panel: each banner made shows the next picture of
// its list, in one rotation for the whole run, and a press opens the promoted title's store page.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/WorldLocal.h"

namespace fd {

class ImageWidget;

class SuccessBanner : public Component {
public:
    FD_COMPONENT(SuccessBanner)
    static void Describe(TypeInfo<SuccessBanner>& t);

    /// Index of the next picture to show, shared by every banner of a world; 0 in a new world.
    static constexpr WorldLocal<int> BannerNo{};

    Ref<ImageWidget> BannerImage;        ///< the widget that shows the picture
    std::vector<Sprite> BannerSprites;   ///< the pictures, in rotation order
    std::vector<std::string> Bannerurl;  ///< package id of the title each picture promotes, same index

    /// Shows picture BannerNo (wrapping to 0 past the end) and advances BannerNo. With no pictures the
    /// image is cleared and BannerNo stays 0.
    void Awake() override;
    /// Button: opens "market://details?id=" + Bannerurl[BannerNo - 1], the title shown most recently by
    /// any banner. When no picture has been shown (BannerNo 0) or the list has no entry there, it opens
    /// nothing and writes a warning line.
    void BannerLink();
};

}  // namespace fd
