// Scripted conversations in a dialogue box: one line at a time with the speaker's photo, advanced by
// the box's next button. Talks are grouped into five fixed chains.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class GameManager;
class ImageWidget;
class TextLabel;

class L1Statements : public Component {
public:
    FD_COMPONENT(L1Statements)
    static void Describe(TypeInfo<L1Statements>& t);

    /// One line of a talk.
    struct Talk {
        static const char* TypeName() { return "L1Statements.Talk"; }
        static void Describe(TypeInfo<Talk>& t) {
            FD_FIELD(t, photo);
            FD_FIELD(t, Dialogue);
        }
        Sprite photo;
        std::string Dialogue;
    };

    /// Shows at most one line per chain, in chain order (the next button, and whatever starts a talk).
    void LevelStatements();
    /// Hides the box; the numbers stay.
    void BoxOff();
    /// After a line that is not its talk's last: next button on, close button off.
    void WorkingDialogues();
    /// After a talk's last line: close button on, the chain moves to its next talk.
    void DialoguesEnd();

    Ref<SceneObject> DialogBox;
    Ref<SceneObject> NextBtn;
    Ref<SceneObject> D_OffBtn;
    Ref<TextLabel> Dialogtext;
    Ref<SceneObject> DialogPhoto;
    Ref<GameManager> GM;
    int TalkNumber = 1;
    int DialogNumber = 0;
    bool AllowWin = false;
    Sprite pic;
    std::vector<Ref<SceneObject>> Picks_Level1;
    std::vector<Talk> talk1, talk2;
    std::vector<Talk> L2_Talk1, L2_Talk2, L2_Talk3;
    std::vector<Talk> L4_Talk1, L4_Talk2;
    std::vector<Talk> L6_Talk1;
    std::vector<Talk> L7_Talk1, L7_Talk2;

    void Awake() override {
        TalkNumber = 1;
        DialogNumber = 0;
    }

private:
    void ShowLine(const Talk& line);
    /// One chain's step for the current numbers; `endsWithWin` sets AllowWin after the last line.
    void Advance(const std::vector<Talk>& talk, bool endsWithWin, bool logsNumber);
};

}  // namespace fd
