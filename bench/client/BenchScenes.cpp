#include "BenchScenes.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace fd::bench {

int BusiestLevel() {
    AppOptions options;
    options.firstScene = "MainScene";
    options.dataDir = std::filesystem::temp_directory_path() / "fd_client_bench_probe";
    AppLaunch launch = App::Launch(options);
    if (!launch.app) return 0;
    int best = 0;
    size_t most = 0;
    for (int level = 0; level < 20; ++level) {
        const std::string name = std::string("Levels/Level") + (level < 10 ? "0" : "") + std::to_string(level);
        SceneObject* root = launch.app->GetWorld().Find(name);
        if (!root) continue;
        size_t count = 0;
        std::vector<Transform*> stack = {&root->GetTransform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            ++count;
            for (Transform* c : t->Children()) stack.push_back(c);
        }
        if (count > most) {
            most = count;
            best = level;
        }
    }
    return best;
}

void PastTaskPanel(World& world) {
    std::vector<Button*> ok;
    world.ForEachObject([&](SceneObject& o) {
        if (o.Name() != "OKButton" || !o.ActiveInHierarchy()) return;
        const Transform* parent = o.GetTransform().Parent();
        if (!parent || parent->Object().Name() != "InfoBox") return;
        if (Button* b = o.GetComponent<Button>(); b && b->IsActiveAndEnabled()) ok.push_back(b);
    });
    // Pressed after the walk: a press may open or close panels.
    for (Button* b : ok) b->Click();
}

}  // namespace fd::bench
