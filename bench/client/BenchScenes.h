// The scenes the window's benches draw, picked and brought to the state a player sees.
#pragma once

#include <filesystem>
#include <string>

namespace fd {
class World;
}

namespace fd::bench {

/// The level whose root holds the most objects: the busiest one to draw.
int BusiestLevel();

/// An empty data folder of this process's own, `name` and the process id in the temp folder: another
/// run's lock on a shared one would change what is played.
std::filesystem::path FreshDataDir(const std::string& name);

/// Presses the task panel's OK when it shows, as a player would before playing.
void PastTaskPanel(World& world);

/// Whether a full-screen ad's card is up (the level's first ad point shows an interstitial over the
/// level for a few seconds); a player waits for it to go before playing.
bool AdOnScreen(World& world);

}  // namespace fd::bench
