// Any bytes as the first scene of a launch: loaded and committed as the game does it, then a second
// of frames played with a few taps on the screen's objects. Nothing may crash, leak or hit undefined
// behaviour; a scene that does not load must be refused with its name.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/App.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fd::fuzz::ForgetDataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto& dir = fd::fuzz::ScratchDir("scene_run");
    fd::fuzz::WriteBytes(dir / "Fuzz.scene.json", data, size);
    fd::AppOptions options;
    options.firstScene = "Fuzz";
    options.sceneDir = dir;
    fd::Result<std::unique_ptr<fd::App>> launch = fd::App::Launch(options);
    if (!launch) {
        fd::fuzz::Check(launch.Error().find("cannot load scene 'Fuzz'") == 0,
                        "launch refused as: " + launch.Error());
        return 0;
    }
    fd::World& world = launch.Value()->GetWorld();
    for (int frame = 0; frame < 30; ++frame) {
        if (frame % 10 == 5) {
            // Press whatever buttons the scene has, as a player tapping around would.
            std::vector<fd::Button*> buttons;
            world.ForEachObject([&](fd::SceneObject& o) {
                if (auto* b = o.GetComponent<fd::Button>()) buttons.push_back(b);
            });
            for (fd::Button* b : buttons) b->Click();
        }
        launch.Value()->Frame(1.0f / 30.0f);
        if (world.QuitRequested()) break;
    }
    return 0;
}
