// Any bytes as a scene file, read and built in slices with every game type registered, then dropped
// without going live. A refusal must name the file; nothing may crash, leak or hit undefined behaviour.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = fd::fuzz::ScratchDir("scene_load") / "Fuzz.scene.json";
    fd::fuzz::WriteBytes(file, data, size);
    fd::World world;
    world.SetTypes(fd::GameTypes());
    fd::SceneBuilder builder(world, file);
    if (builder.Parse().Ok())
        while (!builder.Step(64)) {
        }
    if (!builder.Error().empty())
        fd::fuzz::Check(builder.Error().rfind(file.string() + ": ", 0) == 0,
                        "a refusal that does not begin with the file: " + builder.Error());
    else
        fd::fuzz::Check(builder.Progress() == 1.0f, "a build that ended short of everything");
    return 0;
}
