// The grid's own behaviour only swaps a tile's picture; these notes say in words what the picture means.
#include "game/frontend/LevelGridNotes.h"

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/TextLabel.h"

namespace fd {

void LevelGridNotes::Describe(TypeInfo<LevelGridNotes>& t) {
    FD_FIELD(t, levelCanvas);
    FD_FIELD(t, savedKey);
    FD_FIELD(t, notice);
    FD_FIELD(t, noticeSeconds);
    FD_OP(t, Tapped);
    FD_OP(t, HideNotice);
}

namespace {

void SetChildActive(SceneObject& tile, const char* name, bool on) {
    for (Transform* child : tile.GetTransform().Children())
        if (child->Object().Name() == name) child->Object().SetActive(on);
}

}  // namespace

void LevelGridNotes::Awake() {
    const int open = Store().GetInt(savedKey);
    const Transform& tiles = levelCanvas->GetTransform();
    for (int i = 0; i < tiles.ChildCount(); ++i) {
        SceneObject& tile = tiles.GetChild(i).Object();
        SetChildActive(tile, "Done", i < open);
        SetChildActive(tile, "Lock", i > open);
    }
}

void LevelGridNotes::Tapped(int level) {
    const int open = Store().GetInt(savedKey);
    if (level <= open) return;
    notice->SetText("Finish level " + std::to_string(open + 1) + " first");
    notice->Object().SetActive(true);
    ++mShown;
    Schedule("HideNotice", noticeSeconds);
}

void LevelGridNotes::HideNotice() {
    // Each tap schedules a hide; the notice goes with the last one's.
    if (++mHides < mShown) return;
    if (notice) notice->Object().SetActive(false);
}

}  // namespace fd
