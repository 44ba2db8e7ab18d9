// The promotion banner's face: the picture and the title of the title it promotes, following the
// picture its SuccessBanner shows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"

namespace fd {

/// Beside a SuccessBanner. Each frame, for the picture the banner shows (entry i of its
/// BannerSprites), the IconMark on this object shows `icons[i]` and `Title` says `titles[i]`; a
/// picture outside the list leaves both as they are.
class BannerFace : public Component {
public:
    FD_COMPONENT(BannerFace)
    static void Describe(TypeInfo<BannerFace>& t) {
        FD_FIELD(t, Title);
        FD_FIELD(t, titles);
        FD_FIELD(t, icons);
    }

    Ref<TextLabel> Title;
    std::vector<std::string> titles;
    std::vector<Sprite> icons;

    void LateUpdate() override;
};

}  // namespace fd
