// A scene link names its scene in the scene file, so an unknown name shows in the log at the load.
#include "engine/ui/ButtonActions.h"

#include "engine/core/World.h"

namespace fd {

void SceneLink::Load() {
    GetWorld().LoadScene(sceneName);
}

}  // namespace fd
