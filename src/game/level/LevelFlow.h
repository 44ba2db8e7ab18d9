// The level hub's flow: which level plays and how it is staged, then the level recorded and left.
#pragma once

namespace fd {

class GameManager;

/// Works on its controller's fields; the controller's operations of the same names hand over to it.
class LevelFlow {
public:
    explicit LevelFlow(GameManager& gm) : mGm(gm) {}

    /// Shows the level `ID` names and its task text (the door bell rings for level 11); warns for a
    /// number that is no level (20, after the last, is quietly nothing).
    void LoadLevel();
    /// Puts the player at the level's spawn point and switches on the level's car and props.
    void PlayerPosiTion();
    /// Stores the total score with this level's points added to the total read at level start.
    void AddLevelScore();
    /// The end-of-level ad point, then the level recorded; a no-op once a button recorded it first.
    void LevelComplete();
    void AdsCode();
    void LevelUP();
    void SuccessNext();
    void SuccessRestart();
    void Restart();
    void Home();

private:
    /// Leaving in the second between the success panel and the level's recording must not lose it.
    void RecordBeforeLeaving();

    GameManager& mGm;
    bool mLevelRecorded = false;    // LevelComplete has run in this scene
    bool mRecordedOnPress = false;  // ...because a success-panel button ran it ahead of its time
};

}  // namespace fd
