// Each chain reads TalkNumber and DialogNumber afresh, so a chain sees what the one before it left.
#include "game/level/L1Statements.h"

#include <array>

#include "engine/core/World.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/level/GameManager.h"

namespace fd {

// Steps through captioned dialogue one line per matching chain each time LevelStatements runs.
// TalkNumber, counted from 1, picks the talk within a chain, and DialogNumber, counted from 0,
// picks the line; all five chains share both. Advance shows the line, then WorkingDialogues or
// DialoguesEnd switches the buttons and moves the counters.
void L1Statements::Describe(TypeInfo<L1Statements>& t) {
    FD_FIELD(t, DialogBox);
    FD_FIELD(t, NextBtn);
    FD_FIELD(t, D_OffBtn);
    FD_FIELD(t, Dialogtext);
    FD_FIELD(t, DialogPhoto);
    FD_FIELD(t, GM);
    FD_FIELD(t, TalkNumber);
    FD_FIELD(t, DialogNumber);
    FD_FIELD(t, AllowWin);
    FD_FIELD(t, pic);
    FD_FIELD(t, Picks_Level1);
    FD_FIELD(t, talk1);
    FD_FIELD(t, talk2);
    FD_FIELD(t, L2_Talk1);
    FD_FIELD(t, L2_Talk2);
    FD_FIELD(t, L2_Talk3);
    FD_FIELD(t, L4_Talk1);
    FD_FIELD(t, L4_Talk2);
    FD_FIELD(t, L6_Talk1);
    FD_FIELD(t, L7_Talk1);
    FD_FIELD(t, L7_Talk2);
    FD_OP(t, LevelStatements);
    FD_OP(t, BoxOff);
    FD_OP(t, WorkingDialogues);
    FD_OP(t, DialoguesEnd);
}

void L1Statements::ShowLine(const Talk& line) {
    Dialogtext->SetText(line.Dialogue);
    RequireOn<ImageWidget>(DialogPhoto).SetSprite(line.photo);
}

void L1Statements::WorkingDialogues() {
    DialogBox->SetActive(true);
    NextBtn->SetActive(true);
    D_OffBtn->SetActive(false);
    // Moves the shared counter as well as the buttons, so each call uses up a line.
    ++DialogNumber;
}

void L1Statements::DialoguesEnd() {
    DialogBox->SetActive(true);
    NextBtn->SetActive(false);
    D_OffBtn->SetActive(true);
    ++TalkNumber;
    // The next talk has to start at its first line.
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
    // With two lines, d = 0 leads to WorkingDialogues and d = 1 to DialoguesEnd.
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
        // If talk1 has one line, the first chain finishes it and leaves TalkNumber at 2, so the
        // second chain plays from L2_Talk2 in the same call.
        const int number = TalkNumber;
        // Keeps number - 1 inside the three slots; past the third talk no chain responds.
        if (number < 1 || number > 3) continue;
        const std::vector<Talk>* talk = chains[c].talks[static_cast<size_t>(number - 1)];
        if (!talk) continue;
        const bool logs = c == 1 && number == 3;  // only the second chain's third talk logs its line number
        // A winningTalk of 0 can't match, as number is at least 1 here.
        Advance(*talk, chains[c].winningTalk == number, logs);
    }
}

}  // namespace fd
