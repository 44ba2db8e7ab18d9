// The store is the grids' only memory: a grid shows what the store held when the grid scene was created.
#include "game/frontend/CLManager.h"

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ImageWidget.h"
#include "game/StoreKeys.h"
#include "game/frontend/ModeSelection.h"

namespace fd {

void CLManager::Describe(TypeInfo<CLManager>& t) {
    FD_FIELD(t, levelID);
    FD_FIELD(t, levelIcons);
    FD_FIELD(t, lockImage);
    FD_FIELD(t, levelCanvas);
    FD_OP(t, LevelSelect);
    FD_OP(t, Reset);
}

void CLManager1::Describe(TypeInfo<CLManager1>& t) {
    FD_FIELD(t, levelID1);
    FD_FIELD(t, levelIcons);
    FD_FIELD(t, lockImage);
    FD_FIELD(t, levelCanvas);
    FD_OP(t, LevelSelect);
    FD_OP(t, reset);
}

void GamePlay::Describe(TypeInfo<GamePlay>& t) {
    FD_OP(t, SelectPlayer1);
    FD_OP(t, SelectPlayer2);
    FD_OP(t, SelectPlayer3);
    FD_OP(t, SelectPlayer4);
    FD_OP(t, LevelSelect);
}

namespace {

/// The picture of a level button, a child of the level canvas (no reference names the child itself).
ImageWidget& ImageOf(const Ref<SceneObject>& levelCanvas, SceneObject& child) {
    ImageWidget* image = child.GetComponent<ImageWidget>();
    if (!image)
        throw MissingReference(child.Path() + ": level button under " + levelCanvas.Label() +
                               " has no ImageWidget");
    return *image;
}

/// Child i shows its icon up to the stored highest unlocked index and the lock beyond. The store is read
/// again for every test, and the child count before every pass. A child with no icon in the list keeps
/// the picture it has (a warning names it) instead of reading past the list's end.
void Refresh(Component& grid, const Ref<SceneObject>& levelCanvas, const std::vector<Sprite>& levelIcons,
             const Sprite& lockImage, const char* savedKey, bool outdoor) {
    SettingsStore& store = grid.Store();
    for (int i = 0; i < levelCanvas->GetTransform().ChildCount(); ++i) {
        SceneObject& child = levelCanvas->GetTransform().GetChild(i).Object();
        if (outdoor) grid.DebugLog("idhr aya ha ");
        if (i <= store.GetInt(savedKey)) {
            if (outdoor) grid.DebugLog("idhr nahi aya");
            if (static_cast<size_t>(i) < levelIcons.size())
                ImageOf(levelCanvas, child).SetSprite(levelIcons[static_cast<size_t>(i)]);
            else
                grid.GetWorld().GetLog().Warning(PathOf(grid) + ": no icon for level " + std::to_string(i) +
                                                 " (" + child.Path() + ")");
            if (!outdoor && store.GetInt(keys::SavedLevel) == 0) store.SetInt(keys::Tutorial, 0);
        }
        if (i > store.GetInt(savedKey)) ImageOf(levelCanvas, child).SetSprite(lockImage);
    }
}

/// True when the level may be played; otherwise "Level is Locked" is logged.
bool Unlocked(Component& grid, int selected, const char* savedKey) {
    // A negative index is no level at all: refused like a locked one rather than stored for the
    // gameplay scene to index with.
    if (selected < 0 || grid.Store().GetInt(savedKey) < selected) {
        grid.DebugLog("Level is Locked");
        return false;
    }
    return true;
}

void WipeAndReload(Component& grid) {
    grid.Store().DeleteAll();
    grid.GetWorld().LoadScene("LevelSlector");
}

}  // namespace

void CLManager::Awake() {
    levelID = Store().GetInt(keys::SavedLevel);
    Refresh(*this, levelCanvas, levelIcons, lockImage, keys::SavedLevel, false);
}

void CLManager::Update() {
    if (GetWorld().GetInput().GetButton(InputButton::Back)) GetWorld().LoadScene("MainMenu");
}

void CLManager::LevelSelect(int selectedLevel) {
    if (!Unlocked(*this, selectedLevel, keys::SavedLevel)) return;
    Store().SetInt(levelKey, selectedLevel);
    GetWorld().LoadScene("Loading");
}

void CLManager::Reset() {
    WipeAndReload(*this);
}

void CLManager1::Awake() {
    levelID1 = Store().GetInt(keys::SavedLevel1);
    Refresh(*this, levelCanvas, levelIcons, lockImage, keys::SavedLevel1, true);
}

void CLManager1::Update() {
    if (GetWorld().GetInput().GetButton(InputButton::Back)) GetWorld().LoadScene("ModeSelection");
}

void CLManager1::LevelSelect(int selectedLevel1) {
    if (!Unlocked(*this, selectedLevel1, keys::SavedLevel1)) return;
    Store().SetInt(levelKey1, selectedLevel1);
    // The gameplay scene plays "Level": without this an outdoor choice would play whatever level the
    // indoor grid chose last.
    Store().SetInt(keys::Level, selectedLevel1);
    GetWorld().LoadScene("Loading");
}

void CLManager1::reset() {
    WipeAndReload(*this);
}

void GamePlay::Select(int character) {
    DebugLog("aya ha fun ma");
    count.In(GetWorld()) = character;
    DebugLog(std::to_string(character));
    LevelSelect();
}

void GamePlay::SelectPlayer1() {
    Select(0);
}
void GamePlay::SelectPlayer2() {
    Select(1);
}
void GamePlay::SelectPlayer3() {
    Select(2);
}
void GamePlay::SelectPlayer4() {
    Select(3);
}

void GamePlay::LevelSelect() {
    if (const std::string scene = ModeSelection::SceneOfMode(ModeSelection::Modes.In(GetWorld()));
        !scene.empty())
        GetWorld().LoadScene(scene);
}

}  // namespace fd
