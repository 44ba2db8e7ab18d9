// The event arguments the mobile-ads package passes with its events; they carry nothing the game reads.
#pragma once

#include <functional>

namespace fd::ads {

struct AdEventArgs {};

/// A handler of a mobile-ads event: (sender, args). The game's handlers ignore both.
template <class Sender>
using AdEventHandler = std::function<void(Sender& sender, const AdEventArgs& args)>;

}  // namespace fd::ads
