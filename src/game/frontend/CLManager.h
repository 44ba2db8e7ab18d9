// The level grids: one button per level, icons for unlocked levels and a lock for the rest; a press on an
// unlocked level stores it and goes to the loading screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/WorldLocal.h"

namespace fd {

/// The indoor grid ("LevelSelector", and "LevelSlector" after a reset). Child i of `levelCanvas` is
/// level i and carries an ImageWidget.
class CLManager : public Component {
public:
    FD_COMPONENT(CLManager)
    static void Describe(TypeInfo<CLManager>& t);

    int levelID = 0;  ///< "SavedLevel" as read when the grid was created
    std::vector<Sprite> levelIcons;
    Sprite lockImage;
    Ref<SceneObject> levelCanvas;

    /// Grid refresh: icons up to "SavedLevel", the lock beyond; "Tutorial" written as 0 while only the
    /// first level is open.
    void Awake() override;
    /// The back key, held, goes to "MainMenu".
    void Update() override;

    /// Refused with "Level is Locked" beyond "SavedLevel" (and for a negative index); otherwise writes
    /// "Level" and loads "Loading".
    void LevelSelect(int selectedLevel);
    /// Deletes the whole store and loads "LevelSlector".
    void Reset();

private:
    std::string levelKey = "Level";
};

/// The outdoor grid ("LevelSelectorOutdoor"), unlocked by "SavedLevel1". It offers the same levels as
/// the indoor grid: a choice is stored under "Level1" and also under "Level", the key the gameplay scene
/// plays, so choosing outdoor level k plays level k.
class CLManager1 : public Component {
public:
    FD_COMPONENT(CLManager1)
    static void Describe(TypeInfo<CLManager1>& t);

    int levelID1 = 0;  ///< "SavedLevel1" as read when the grid was created
    std::vector<Sprite> levelIcons;
    Sprite lockImage;
    Ref<SceneObject> levelCanvas;

    void Awake() override;
    /// The back key, held, goes to "ModeSelection".
    void Update() override;

    void LevelSelect(int selectedLevel1);
    /// Deletes the whole store and loads "LevelSlector".
    void reset();

private:
    std::string levelKey1 = "Level1";
};

/// The character choice: records which of four characters was picked and goes on to the grid of the
/// chosen mode.
class GamePlay : public Component {
public:
    FD_COMPONENT(GamePlay)
    static void Describe(TypeInfo<GamePlay>& t);

    /// The last chosen character, 0..3; 0 in a new world. ChosenCharacter dresses the player as it.
    static constexpr WorldLocal<int> count{};

    void SelectPlayer1();
    void SelectPlayer2();
    void SelectPlayer3();
    void SelectPlayer4();
    /// The scene of ModeSelection::Modes; nothing before a mode was chosen.
    void LevelSelect();

private:
    void Select(int character);
};

}  // namespace fd
