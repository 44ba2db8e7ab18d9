// The mobile-ads package's ad request, made by its builder. The game adds nothing to it.
#pragma once

namespace fd::ads {

/// What a banner or interstitial load asks for. Build with `AdRequest::Builder().Build()`.
class AdRequest {
public:
    class Builder {
    public:
        AdRequest Build() const { return AdRequest(); }
    };

private:
    AdRequest() = default;
};

}  // namespace fd::ads
