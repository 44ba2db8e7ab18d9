// Rounded, shadowed buttons and panels; square backgrounds, bars and camera insets.
#include "engine/view/WidgetStyle.h"

#include <algorithm>
#include <array>

namespace fd {

namespace {

// Images whose edges are part of what they show: a bar's fill must end where its amount says, a
// camera's picture and a map mark are the picture itself.
constexpr std::array<std::string_view, 6> cSquare{"Bar",     "BarBack",   "LoadingBar",
                                                  "MiniMap", "MapMarker", "Black"};

constexpr float cButtonCorner = 14.0f;  // reference pixels
constexpr float cPanelCorner = 18.0f;
constexpr float cButtonShadow = 6.0f;
constexpr float cPanelShadow = 12.0f;

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

WidgetLook LookOf(std::string_view sprite, const ScreenRect& rect, glm::ivec2 screen, bool isButton,
                  bool hasInset) {
    WidgetLook look;
    if (hasInset || std::find(cSquare.begin(), cSquare.end(), sprite) != cSquare.end()) return look;
    // What covers the screen is a background: nothing lies under it to cast a shadow on.
    const glm::vec2 full(screen);
    if (rect.size.x >= full.x * 0.98f && rect.size.y >= full.y * 0.98f) return look;
    const float scale = LayoutScale(screen);
    const float shortSide = std::min(rect.size.x, rect.size.y);
    const bool panel = EndsWith(sprite, "Panel") || EndsWith(sprite, "Box") || EndsWith(sprite, "Card");
    const float corner = (panel ? cPanelCorner : cButtonCorner) * scale;
    look.corner = std::min(corner, shortSide * 0.5f);
    if (isButton) look.shadow = cButtonShadow * scale;
    if (panel) look.shadow = cPanelShadow * scale;
    return look;
}

}  // namespace fd
