// The sessions of edition_sessions.txt played by the terminal edition in a real terminal (tmux,
// 80 x 25): after each step's keys, the pane must come to show the step's screen, its
// characters, its colours and the cursor, and a session that ends must end with its exit code.
// The web edition's tests play the same file in Chromium (tests/matrixpath/page/).
#include "coloured_capture.h"
#include "edition_sessions.h"
#include "tmux_session.h"

#include <gtest/gtest.h>
#include <map>

namespace {

const std::string Binary = MATRIXPATH_BINARY;

const std::vector<edition::Session>& Sessions() {
    static const std::vector<edition::Session> sessions =
        edition::ReadSessions(EDITION_SESSIONS_FILE);
    return sessions;
}

// The pane as the file writes a screen: rows without their trailing blanks, colour maps, and
// the cursor.
struct Pane {
    std::vector<std::string> Text;
    std::vector<std::string> Colours;
    std::pair<int, int> Cursor;
    bool BackgroundSet = false;
};

Pane Look(const TmuxSession& tmux) {
    Pane pane;
    std::vector<ColouredRow> rows = ParseRows(tmux.Capture(true));
    rows.resize(edition::Rows);
    for (const ColouredRow& row : rows) {
        pane.Text.push_back(edition::WithoutTrailingBlanks(row.Text));
        pane.Colours.push_back(row.Colours);
        pane.BackgroundSet = pane.BackgroundSet || row.BackgroundSet;
    }
    pane.Cursor = tmux.Cursor();
    return pane;
}

bool Shows(const Pane& pane, const edition::ExpectedScreen& expected) {
    for (int row = 0; row < edition::Rows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (!edition::RowMatches(expected, row, pane.Text[r]) ||
            (!expected.Pattern[r] && pane.Colours[r] != expected.Colours[r])) {
            return false;
        }
    }
    return !expected.Cursor || pane.Cursor == *expected.Cursor;
}

// The keys of the file by their names in tmux.
const std::map<std::string, std::string> TmuxKeys = {{"Enter", "Enter"}, {"Backspace", "BSpace"},
                                                     {"Ctrl-C", "C-c"},  {"Left", "Left"},
                                                     {"F1", "F1"},       {"Escape", "Escape"}};

void Give(const TmuxSession& tmux, const std::vector<edition::Keys>& keys) {
    for (const edition::Keys& key : keys) {
        if (key.Named.empty()) {
            tmux.Type(key.Typed);
        } else {
            tmux.Press(TmuxKeys.at(key.Named));
        }
    }
}

class EditionSessions : public testing::TestWithParam<std::size_t> {};

TEST_P(EditionSessions, TheTerminalShowsEveryScreenOfTheSession) {
    const edition::Session& session = Sessions()[GetParam()];
    TmuxSession tmux(Binary);
    for (const edition::Step& step : session.Steps) {
        SCOPED_TRACE("the step at line " + std::to_string(step.Line) + " of the sessions");
        Give(tmux, step.Typed);
        if (step.EndsWith) {
            EXPECT_EQ(tmux.ExitCode(), *step.EndsWith);
        }
        if (!step.Shows) {
            continue;
        }
        const edition::ExpectedScreen& expected = *step.Shows;
        // The pane passes through other screens on its way (keys are read one by one): wait,
        // bounded, for the one expected, then compare it row by row.
        Pane pane;
        tmux.WaitFor([&] {
            pane = Look(tmux);
            return Shows(pane, expected);
        });
        for (int row = 0; row < edition::Rows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            EXPECT_TRUE(edition::RowMatches(expected, row, pane.Text[r]))
                << "row " << row + 1 << ": \"" << pane.Text[r] << "\", expected \""
                << expected.Text[r] << "\"";
            if (!expected.Pattern[r]) {
                EXPECT_EQ(pane.Colours[r], expected.Colours[r]) << "colours of row " << row + 1;
            }
        }
        if (expected.Cursor) {
            EXPECT_EQ(pane.Cursor, *expected.Cursor);
        }
        EXPECT_FALSE(pane.BackgroundSet);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EditionSessions, testing::Range<std::size_t>(0, Sessions().size()),
                         [](const testing::TestParamInfo<std::size_t>& p) {
                             std::string name = Sessions()[p.param].Name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

} // namespace
