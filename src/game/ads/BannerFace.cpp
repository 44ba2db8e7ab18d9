// Follows the banner's picture rather than its counter, so the face matches whatever is on screen.
#include "game/ads/BannerFace.h"

#include <algorithm>

#include "engine/ui/IconMark.h"
#include "engine/ui/ImageWidget.h"
#include "game/ads/SuccessBanner.h"

namespace fd {

void BannerFace::LateUpdate() {
    const SuccessBanner* banner = GetComponent<SuccessBanner>();
    if (!banner || !banner->BannerImage) return;
    const Sprite& shown = banner->BannerImage->sprite;
    const auto& list = banner->BannerSprites;
    const auto it = std::find(list.begin(), list.end(), shown);
    if (it == list.end()) return;
    const auto i = static_cast<std::size_t>(it - list.begin());
    if (IconMark* mark = GetComponent<IconMark>(); mark && i < icons.size()) mark->sprite = icons[i];
    if (Title && i < titles.size() && Title->text != titles[i]) Title->SetText(titles[i]);
}

}  // namespace fd
