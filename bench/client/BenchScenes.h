// The scenes the window's benches draw, picked and brought to the state a player sees.
#pragma once

namespace fd {
class World;
}

namespace fd::bench {

/// The level whose root holds the most objects: the busiest one to draw.
int BusiestLevel();

/// Presses the task panel's OK when it shows, as a player would before playing.
void PastTaskPanel(World& world);

}  // namespace fd::bench
