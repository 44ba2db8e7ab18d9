// The simulated ad platform as a world system: stepped after Update, traced into the world's trace.
#include "game/ads/AdsSystem.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace fd {

// Ties the ad simulator to a world: the constructor routes the simulator's events into the world's
// trace, FrameUpdate advances its clock, and Of finds the installed system for callers. The sink
// holds a plain pointer to the trace, so the world must outlive it.
AdsSystem::AdsSystem(World& world, const ads::AdsMode& mode) : mSimulator(mode) {
    Trace* trace = &world.GetTrace();
    mSimulator.SetTraceSink([trace](const ads::AdTraceEvent& e) {
        // Checked first so that no JSON is built for an unwanted kind.
        if (!trace->Wants("ad")) return;
        nlohmann::json line = {{"source", e.source}, {"op", e.op}, {"detail", e.detail}};
        if (!e.error.empty()) line["error"] = e.error;
        trace->Emit("ad", std::move(line));
    });
}

AdsSystem& AdsSystem::Of(const World& world) {
    if (auto* system = world.GetSystem<AdsSystem>()) return *system;
    throw std::logic_error("no AdsSystem in this world (the App installs it; a test adds one)");
}

void AdsSystem::FrameUpdate(World& world, float /*dt*/) {
    mSimulator.Advance(world.GetTime().unscaledTime);
}

std::shared_ptr<ads::SecondNetworkInterstitial> AdsSystem::CreateSecondNetworkInterstitial(
    std::string placementId) {
    return ads::SecondNetworkInterstitial::Create(mSimulator, std::move(placementId));
}

}  // namespace fd
