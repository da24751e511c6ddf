// End-to-end: the built matrixpath in a real terminal (tmux) gets, at every prompt and wait,
// raw control sequences of the kinds terminals send unasked (the Linux console's F1, a mouse
// report in the oldest encoding, 8-bit and UTF-8 CSI, a colour answer, rxvt's shifted Delete,
// SS3 keys, device attributes, focus and SGR mouse reports) before and between the keys of each
// answer. The row being typed shows exactly the answer, every answer is read (the session goes
// where its answers lead), and it ends with 0. Piped input holding the same bytes does the same.
#include "tmux_session.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string Binary = MATRIXPATH_BINARY;

// Each as tmux send-keys -H takes it: raw bytes in hex.
const std::vector<std::string> Sequences = {
    "1b 5b 5b 41",                                                             // ESC [ [ A
    "1b 5b 4d 60 21 21",                                                       // ESC [ M ` ! !
    "9b 41",                                                                   // 8-bit CSI A
    "c2 9b 42",                                                                // CSI B in UTF-8
    "1b 5d 31 31 3b 72 67 62 3a 30 30 30 30 2f 30 30 30 30 2f 30 30 30 30 07", // ESC ] 11 ; rgb
    "1b 5d 31 30 3b 3f 1b 5c",       // ESC ] 10 ; ? ESC \ .
    "1b 5b 33 24",                   // ESC [ 3 $
    "1b 5b 32 5e",                   // ESC [ 2 ^
    "1b 5b 31 31 40",                // ESC [ 11 @
    "1b 4f 61",                      // ESC O a
    "1b 4f 32 50",                   // ESC O 2 P
    "1b 5b 3f 36 32 3b 63",          // ESC [ ? 62 ; c
    "1b 5b 31 32 3b 34 30 52",       // ESC [ 12 ; 40 R
    "1b 5b 49",                      // ESC [ I
    "1b 5b 3c 30 3b 31 32 3b 35 4d", // ESC [ < 0 ; 12 ; 5 M
    "1b 5b 39 37 3b 35 75",          // ESC [ 97 ; 5 u
    "1b 50 31 2b 72 35 34 34 65 9c", // ESC P 1 + r 544e, 8-bit ST
};

std::string Trim(std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// The row that holds the cursor, without its trailing blanks.
std::string CursorRow(const TmuxSession& tmux) {
    const auto rows = tmux.Capture();
    const int row = tmux.Cursor().second;
    return row >= 1 && row <= static_cast<int>(rows.size()) ? Trim(rows[row - 1]) : std::string();
}

void SendSequences(const TmuxSession& tmux) {
    std::string all;
    for (const auto& hex : Sequences) {
        all += " " + hex;
    }
    tmux.Press("-H" + all);
}

// Types the answer with every sequence before each of its keys and after the last, checks that
// the cursor's row then reads `shown` (the prompt and the answer, nothing else), then Enter.
testing::AssertionResult Answer(const TmuxSession& tmux, const std::string& answer,
                                const std::string& shown) {
    for (char key : answer) {
        SendSequences(tmux);
        tmux.Type(std::string(1, key));
    }
    SendSequences(tmux);
    if (!tmux.WaitFor([&] { return CursorRow(tmux) == shown; })) {
        return testing::AssertionFailure()
               << "expected: " << shown << "\nshown:    " << CursorRow(tmux);
    }
    tmux.Press("Enter");
    return testing::AssertionSuccess();
}

const std::string MenuPrompt = std::string(24, ' ') + "Pilihan   : ";

testing::AssertionResult AnswerMenu(const TmuxSession& tmux, const std::string& choice) {
    if (!tmux.WaitForText("Pilihan   :", 18)) {
        return testing::AssertionFailure() << "no menu";
    }
    return Answer(tmux, choice, MenuPrompt + choice);
}

TEST(KeySequences, AtTheMenuAndTheWaitsOfSampleViewAndAbout) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(AnswerMenu(tmux, "4"));
    ASSERT_TRUE(tmux.WaitForText("Matrik Keterhubungan", 1));
    ASSERT_TRUE(Answer(tmux, "ok", "ok")); // typed at a wait: echoed, then ignored
    ASSERT_TRUE(AnswerMenu(tmux, "3"));
    ASSERT_TRUE(tmux.WaitForText("Matrik Keterhubungan", 1));
    ASSERT_TRUE(Answer(tmux, "lihat", "lihat"));
    ASSERT_TRUE(AnswerMenu(tmux, "5"));
    ASSERT_TRUE(tmux.WaitForText("Programmer", 9));
    ASSERT_TRUE(Answer(tmux, "x", "x"));
    ASSERT_TRUE(AnswerMenu(tmux, "6"));
    EXPECT_EQ(tmux.ExitCode(), 0);
}

TEST(KeySequences, AtTheNodeCountNode1Node2JarakAndLagi) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(AnswerMenu(tmux, "1"));
    ASSERT_TRUE(tmux.WaitForText("Masukkan jumlah node", 1));
    ASSERT_TRUE(Answer(tmux, "12", "Masukkan jumlah node       : 12"));
    ASSERT_TRUE(tmux.WaitForText("Node 1", 2));
    ASSERT_TRUE(Answer(tmux, "3", "Node 1                     : 3"));
    ASSERT_TRUE(Answer(tmux, "11", "Node 2                     : 11"));
    ASSERT_TRUE(Answer(tmux, "-45", "Jarak 3 dengan 11           : -45"));
    ASSERT_TRUE(tmux.WaitForText("Lagi", 5));
    ASSERT_TRUE(Answer(tmux, "y", "Lagi                       : y"));
    ASSERT_TRUE(tmux.WaitForText("Node 1                     :", 2));
    ASSERT_TRUE(Answer(tmux, "1", "Node 1                     : 1"));
    ASSERT_TRUE(Answer(tmux, "2", "Node 2                     : 2"));
    ASSERT_TRUE(Answer(tmux, "7", "Jarak 1 dengan 2           : 7"));
    ASSERT_TRUE(tmux.WaitForText("Lagi", 5));
    ASSERT_TRUE(Answer(tmux, "t", "Lagi                       : t"));
    // Both entries were stored: the view shows them.
    ASSERT_TRUE(AnswerMenu(tmux, "3"));
    ASSERT_TRUE(tmux.WaitForText("Matrik Keterhubungan", 1));
    const auto rows = tmux.Capture();
    EXPECT_EQ(rows[3].substr(0, 15), "    1    0    7") << rows[3];
    EXPECT_EQ(rows[5].substr(55, 5), "  -45") << rows[5];
    ASSERT_TRUE(Answer(tmux, "lihat", "lihat"));
    ASSERT_TRUE(AnswerMenu(tmux, "6"));
    EXPECT_EQ(tmux.ExitCode(), 0);
}

TEST(KeySequences, AtTheStartTargetAndLagiOfARouteQuery) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(AnswerMenu(tmux, "4"));
    ASSERT_TRUE(tmux.WaitForText("Matrik Keterhubungan", 1));
    tmux.Press("Enter");
    ASSERT_TRUE(AnswerMenu(tmux, "2"));
    ASSERT_TRUE(tmux.WaitForText("Masukkan awal"));
    ASSERT_TRUE(Answer(tmux, "1", "Masukkan awal   : 1"));
    ASSERT_TRUE(Answer(tmux, "9", "Masukkan tujuan : 9"));
    ASSERT_TRUE(tmux.WaitForText("Jarak terdekat antara Node 1 ke Node 9"));
    ASSERT_TRUE(tmux.WaitForText("Lagi"));
    ASSERT_TRUE(Answer(tmux, "T", "Lagi                       : T"));
    ASSERT_TRUE(AnswerMenu(tmux, "6"));
    EXPECT_EQ(tmux.ExitCode(), 0);
}

SessionOptions Piped(const std::string& input) {
    SessionOptions options;
    options.Stdin = "printf '" + input + "' |";
    return options;
}

TEST(KeySequences, PipedTheLinuxF1IsNoTextAndTheInputEndsWith0) {
    TmuxSession tmux(Binary, Piped("\\033[[A\\n"));
    EXPECT_EQ(tmux.ExitCode(), 0);
    const auto rows = tmux.Capture();
    ASSERT_GE(rows.size(), 18u);
    EXPECT_EQ(Trim(rows[17]), Trim(MenuPrompt)); // the empty line moved on; no "A"
}

TEST(KeySequences, PipedBetweenTheAnswersTheyTakeNoKey) {
    // About, its wait, then 6: the screen ends cleared. A key lost would leave the menu (the
    // input ending there) or end in 106 ("ok" read as a choice).
    const std::string sequences =
        "\\033[[A\\033[M`!!\\233A\\033]11;rgb:0000/0000/0000\\007\\033[3$\\033Oa\\033[?62;c";
    TmuxSession tmux(Binary, Piped(sequences + "5" + sequences + "\\n" + sequences + "ok\\n" +
                                   sequences + "6\\n"));
    EXPECT_EQ(tmux.ExitCode(), 0);
    for (const auto& row : tmux.Capture()) {
        EXPECT_EQ(Trim(row), "");
    }
}

} // namespace
