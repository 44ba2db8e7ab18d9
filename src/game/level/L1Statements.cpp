// Each chain reads TalkNumber and DialogNumber afresh, so a chain sees what the one before it left.
#include "game/level/L1Statements.h"

#include <array>

#include "engine/core/World.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/level/GameManager.h"

namespace fd {

void L1Statements::Describe(TypeInfo<L1Statements>& t) {
    t.Field("DialogBox", &L1Statements::DialogBox)
        .Field("NextBtn", &L1Statements::NextBtn)
        .Field("D_OffBtn", &L1Statements::D_OffBtn)
        .Field("Dialogtext", &L1Statements::Dialogtext)
        .Field("DialogPhoto", &L1Statements::DialogPhoto)
        .Field("GM", &L1Statements::GM)
        .Field("TalkNumber", &L1Statements::TalkNumber)
        .Field("DialogNumber", &L1Statements::DialogNumber)
        .Field("AllowWin", &L1Statements::AllowWin)
        .Field("pic", &L1Statements::pic)
        .Field("Picks_Level1", &L1Statements::Picks_Level1)
        .Field("talk1", &L1Statements::talk1)
        .Field("talk2", &L1Statements::talk2)
        .Field("L2_Talk1", &L1Statements::L2_Talk1)
        .Field("L2_Talk2", &L1Statements::L2_Talk2)
        .Field("L2_Talk3", &L1Statements::L2_Talk3)
        .Field("L4_Talk1", &L1Statements::L4_Talk1)
        .Field("L4_Talk2", &L1Statements::L4_Talk2)
        .Field("L6_Talk1", &L1Statements::L6_Talk1)
        .Field("L7_Talk1", &L1Statements::L7_Talk1)
        .Field("L7_Talk2", &L1Statements::L7_Talk2);
    t.Op("LevelStatements", &L1Statements::LevelStatements)
        .Op("BoxOff", &L1Statements::BoxOff)
        .Op("WorkingDialogues", &L1Statements::WorkingDialogues)
        .Op("DialoguesEnd", &L1Statements::DialoguesEnd);
}

void L1Statements::ShowLine(const Talk& line) {
    Dialogtext->SetText(line.Dialogue);
    ImageWidget* photo = DialogPhoto->GetComponent<ImageWidget>();
    if (!photo) throw MissingReference("L1Statements.DialogPhoto has no ImageWidget");
    photo->SetSprite(line.photo);
}

void L1Statements::WorkingDialogues() {
    DialogBox->SetActive(true);
    NextBtn->SetActive(true);
    D_OffBtn->SetActive(false);
    ++DialogNumber;
}

void L1Statements::DialoguesEnd() {
    DialogBox->SetActive(true);
    NextBtn->SetActive(false);
    D_OffBtn->SetActive(true);
    ++TalkNumber;
    DialogNumber = 0;
}

void L1Statements::BoxOff() {
    DialogBox->SetActive(false);
}

void L1Statements::Advance(const std::vector<Talk>& talk, bool endsWithWin, bool logsNumber) {
    if (logsNumber) DebugLog(std::to_string(DialogNumber));
    const int n = static_cast<int>(talk.size());
    const int d = DialogNumber;
    // A negative number (set in the scene) shows nothing rather than reading outside the talk.
    if (d < 0 || d >= n) return;
    ShowLine(talk[static_cast<size_t>(d)]);
    if (d < n - 1) {
        WorkingDialogues();
    } else {
        DialoguesEnd();
        if (endsWithWin) AllowWin = true;
    }
}

void L1Statements::LevelStatements() {
    struct Chain {
        std::array<const std::vector<Talk>*, 3> talks;
        int winningTalk;  // the talk number whose last line sets AllowWin (0 = none)
    };
    const std::array<Chain, 5> chains = {{
        {{&talk1, &talk2, nullptr}, 2},
        {{&L2_Talk1, &L2_Talk2, &L2_Talk3}, 3},
        {{&L4_Talk1, &L4_Talk2, nullptr}, 0},
        {{&L6_Talk1, nullptr, nullptr}, 0},
        {{&L7_Talk1, &L7_Talk2, nullptr}, 0},
    }};
    for (size_t c = 0; c < chains.size(); ++c) {
        const int number = TalkNumber;
        if (number < 1 || number > 3) continue;
        const std::vector<Talk>* talk = chains[c].talks[static_cast<size_t>(number - 1)];
        if (!talk) continue;
        const bool logs = c == 1 && number == 3;  // only the second chain's third talk logs its line number
        Advance(*talk, chains[c].winningTalk == number, logs);
    }
}

}  // namespace fd
