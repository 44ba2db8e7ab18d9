/*
 * Finds a level to draw and brings a world to the state a bench measures. BusiestLevel launches an
 * App of its own on a folder from FreshDataDir, counts objects per level and closes the App again,
 * while PastTaskPanel and AdOnScreen work on a world the caller already runs. These look objects
 * up by name, so renaming one in the scenes changes what they find.
 */
#include "BenchScenes.h"

#include <unistd.h>

#include <vector>

#include "app/App.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace fd::bench {

int BusiestLevel() {
    AppOptions options;
    options.firstScene = "MainScene";
    const std::filesystem::path data = FreshDataDir("fd_client_bench_probe");
    options.dataDir = data;
    Result<std::unique_ptr<App>> launch = App::Launch(options);
    if (!launch) return 0;
    int best = 0;
    size_t most = 0;
    for (int level = 0; level < 20; ++level) {
        const std::string name = std::string("Levels/Level") + (level < 10 ? "0" : "") + std::to_string(level);
        // Numbers are padded to two digits, so 7 looks for Levels/Level07 and 12 for
        // Levels/Level12. A level that isn't found is passed over.
        SceneObject* root = launch.Value()->GetWorld().Find(name);
        if (!root) continue;
        size_t count = 0;
        // An explicit stack walks the whole tree below the root, and the root counts as one
        // object.
        std::vector<Transform*> stack = {&root->GetTransform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            ++count;
            for (Transform* c : t->Children()) stack.push_back(c);
        }
        // Strictly greater, so on a tie the lower level number stays.
        if (count > most) {
            most = count;
            best = level;
        }
    }
    // The App goes before the folder it was given is deleted.
    launch.Value().reset();
    std::filesystem::remove_all(data);
    return best;
}

std::filesystem::path FreshDataDir(const std::string& name) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()));
    // Clears leftovers of an earlier call or of a process that had the same id. The folder isn't
    // created here.
    std::filesystem::remove_all(data);
    return data;
}

void PastTaskPanel(World& world) {
    std::vector<Button*> ok;
    // Other panels may have an OKButton too, so only an active one directly under an InfoBox
    // counts.
    world.ForEachObject([&](SceneObject& o) {
        if (o.Name() != "OKButton" || !o.ActiveInHierarchy()) return;
        const Transform* parent = o.GetTransform().Parent();
        if (!parent || parent->Object().Name() != "InfoBox") return;
        if (Button* b = o.GetComponent<Button>(); b && b->IsActiveAndEnabled()) ok.push_back(b);
    });
    // Pressed after the walk: a press may open or close panels.
    for (Button* b : ok) b->Click();
}

bool AdOnScreen(World& world) {
    const SceneObject* card = world.Find("AdManager/AdScreen/AdCard");
    return card && card->ActiveInHierarchy();
}

}  // namespace fd::bench
