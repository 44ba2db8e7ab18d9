// Named assets that scene fields refer to by name: sprites, clips, materials.
#pragma once

#include <string>

namespace fd {

/// A named asset; empty name means "none" (an unset sprite shows no picture).
template <class Tag>
struct NamedAsset {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const NamedAsset&) const = default;
};

struct SpriteTag {
    static constexpr const char* cAssetKind = "sprite";
};
struct MaterialTag {
    static constexpr const char* cAssetKind = "material";
};
using Sprite = NamedAsset<SpriteTag>;
using Material = NamedAsset<MaterialTag>;

/// A sound; `length` in seconds (0 when unknown).
struct AudioClip {
    std::string name;
    float length = 0.0f;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

/// An animation clip: name and length in seconds.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AnimationClip&) const = default;
};

}  // namespace fd
