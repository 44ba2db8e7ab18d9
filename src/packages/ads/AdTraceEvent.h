// One request, show or user action on an ad source, as the simulator reports it to the trace.
#pragma once

#include <string>

namespace fd::ads {

/// Ops, by who causes them:
/// - calls of the game: "initialise", "create", "register", "load", "cache", "show", "hide", "destroy",
///   "dispose";
/// - answers of a source (inside AdSimulator::Advance, except that a show call reports its own "shown" or
///   "not-ready" at once): "loaded", "failed", "shown" (an ad went up on screen; for a banner, it came on
///   screen by its load or a show), "not-ready" (a show call found nothing to show), "impression",
///   "closed", "finished" (a video ran to its end);
/// - the simulated user: "open" (a banner tapped), "click", "activity-destroyed".
struct AdTraceEvent {
    /// AdSourceName: "mobile-banner", "mobile-interstitial", "video", "net1", "net2"; "mobile" for the
    /// mobile-ads package's own "initialise".
    std::string source;
    std::string op;      ///< see above
    std::string detail;  ///< the ad unit id, location, placement, game id or application id concerned
    std::string error;   ///< "failed" only: the error text the source reported
    double time = 0.0;   ///< simulated time in seconds (AdSimulator::Now) when it happened
};

}  // namespace fd::ads
