// What a level grid says beside its tiles: a mark on each completed level, a lock on each locked one,
// and, when a locked level is tapped, which level to finish first.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fd {

class TextLabel;

/// Beside a grid's controller. Child i of `levelCanvas` is level i's tile; when the grid is created
/// (Awake) each tile's child "Done" is on for a level below `savedKey`'s value (completed) and its child
/// "Lock" on for a level above it (locked). Its tiles' buttons call `Tapped(i)` after the grid's own
/// choice: a locked level shows `notice` with "Finish level N first" (N the open level, counted from
/// 1) for `noticeSeconds`.
class LevelGridNotes : public Component {
public:
    FD_COMPONENT(LevelGridNotes)
    static void Describe(TypeInfo<LevelGridNotes>& t);

    Ref<SceneObject> levelCanvas;
    std::string savedKey = "SavedLevel";
    Ref<TextLabel> notice;
    float noticeSeconds = 2.0f;

    void Awake() override;
    void Tapped(int level);
    void HideNotice();

private:
    int mShown = 0;  // notices shown, so only the newest one's hide takes it down
    int mHides = 0;
};

}  // namespace fd
