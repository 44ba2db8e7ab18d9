// How one ad source answers a load request in the simulator: at once, never, after a delay, or with an error.
#pragma once

#include <string>

namespace fd::ads {

enum class AdFillKind {
    Ready,       ///< the load completes at the next AdSimulator::Advance
    Never,       ///< the load never completes: nothing is loaded and no error is reported
    ReadyAfter,  ///< the load completes once `seconds` of simulated time have passed since the request
    Fails,       ///< the load completes at the next Advance with the failure `error`
};

/// The fill a source gives. The fill in force when a request is made decides that request; changing the
/// fill later does not touch requests already made.
struct AdFill {
    AdFillKind kind = AdFillKind::Ready;
    double seconds = 0.0;  ///< ReadyAfter only: delay in seconds of simulated time [Limit: >= 0]
    std::string error;     ///< Fails only: the error text the source reports

    static AdFill Ready() { return {}; }
    static AdFill Never() { return {AdFillKind::Never, 0.0, {}}; }
    static AdFill ReadyAfter(double seconds) { return {AdFillKind::ReadyAfter, seconds, {}}; }
    static AdFill Fails(std::string error) { return {AdFillKind::Fails, 0.0, std::move(error)}; }

    bool operator==(const AdFill&) const = default;
};

}  // namespace fd::ads
