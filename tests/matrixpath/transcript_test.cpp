// The plain-text transcript, without a terminal: the program runs on scripted keys and the
// transcript is taken before every key exactly as the terminal takes it, so that a test states
// the whole text that a pipe or a dumb terminal gets.
#include "error_line.h"
#include "matrixpath/console/transcript.h"
#include "scripted_keys.h"

#include <gtest/gtest.h>

namespace {

// Keys from a script that ends the input when it runs out, with the transcript of every read.
class TranscribedKeys : public ScriptedKeys {
public:
    TranscribedKeys(std::string_view typed, bool inputShown)
        : ScriptedKeys(typed), Text(inputShown) {}

    Key ReadKey(const Screen& shown) override {
        Written += Text.BeforeKey(shown);
        const Key key = ScriptedKeys::ReadKey(shown);
        Text.AfterKey(key);
        return key;
    }

    Transcript Text;
    std::string Written;
};

struct Transcribed {
    std::string Text; // everything written, the end included
    int ExitCode = 0;
    bool Returned = false;
};

Transcribed RunTranscribed(TranscribedKeys& keys) {
    Console console(keys);
    Program program{console};
    Transcribed run;
    try {
        MainMenu(program);
        run.Returned = true;
    } catch (const ProgramEnd& end) {
        run.ExitCode = end.ExitCode;
    }
    run.Text = keys.Written + keys.Text.Final(console.Shown());
    return run;
}

Transcribed Transcribe(std::string_view typed, bool inputShown = false) {
    TranscribedKeys keys(typed, inputShown);
    return RunTranscribed(keys);
}

// The About screen; its wait is on the row right below (an empty prompt).
const std::string AboutTranscript = "                                Programmer\n"
                                    "\n"
                                    "                        1.  XXX\n"
                                    "                        2.  XXX\n"
                                    "                        3.  XXX\n";

TEST(Transcript, APipedSessionShowsEveryScreenAndEveryAnswerOnce) {
    const Transcribed run = Transcribe("4\n\n2\n1\n9\nT\n6\n");
    EXPECT_EQ(run.Text, PipedSessionTranscript);
    EXPECT_TRUE(run.Returned);
}

TEST(Transcript, EveryEntryShowsItsPromptsAndTheWholeTableAfterIt) {
    const Transcribed run = Transcribe("1\n2\n1\n2\n-5\nt\n6\n");
    const std::string table = "         1    2\n"
                              "    1    0    -\n"
                              "    2    -    0\n";
    const std::string entered = "         1    2\n"
                                "    1    0   -5\n"
                                "    2    -    0\n";
    EXPECT_EQ(run.Text, MenuTranscript + "1\n" +
                            "\n"
                            "Masukkan jumlah node       : 2\n" // the count prompt, answered
                            "\n"
                            "Masukkan jumlah node       : 2\n" // the pass's new screen
                            "\n" +
                            table +
                            "\n"
                            "Node 1                     : 1\n"
                            "Node 2                     : 2\n"
                            "Jarak 1 dengan 2           : -5\n"
                            "\n"
                            "                    Matrik Keterhubungan\n"
                            "\n" +
                            entered +
                            "\n"
                            "Lagi                       : t\n"
                            "\n" +
                            MenuTranscript + "6\n");
}

TEST(Transcript, WhereTheTerminalShowsTypedLinesTheAnswersAreNotWrittenAgain) {
    // The terminal reads whole lines and shows them, line end included: the program writes
    // the prompts and the screens between them.
    const Transcribed run = Transcribe("5\n\n6\n", true);
    EXPECT_EQ(run.Text, MenuTranscript + "\n" + AboutTranscript + "\n" + MenuTranscript);
}

TEST(Transcript, EmptyLinesAtANumberPromptAreEmptyLinesAndTheReadGoesOn) {
    const Transcribed run = Transcribe("\n\n5\n");
    EXPECT_EQ(run.Text, MenuTranscript + "\n" + "\n" + "5\n" + "\n" + AboutTranscript +
                            "\n"); // the wait, and the end of the input there
}

TEST(Transcript, ARuntimeErrorLineFollowsTheAnswerAndTheCodeIs106) {
    const Transcribed run = Transcribe("2x\n");
    EXPECT_EQ(run.ExitCode, 106);
    const std::string head = MenuTranscript + "2x\n";
    ASSERT_EQ(run.Text.substr(0, head.size()), head);
    const std::string error = run.Text.substr(head.size());
    EXPECT_TRUE(IsRuntimeError106(error.substr(0, error.size() - 1))) << error;
    EXPECT_EQ(error.back(), '\n');
}

TEST(Transcript, CtrlCEndsThePromptLineWithCaretC) {
    for (bool shown : {false, true}) {
        TranscribedKeys keys("12", shown);
        keys.Press(KeyBreak);
        const Transcribed run = RunTranscribed(keys);
        EXPECT_EQ(run.ExitCode, 255);
        // A terminal that shows typed lines has shown "12" and its own "^C".
        EXPECT_EQ(run.Text, MenuTranscript + (shown ? "\n" : "12^C\n"));
    }
}

TEST(Transcript, AnAnswerLongerThanItsRowIsWrittenOnTheRowsItTakes) {
    const std::string typed(100, 'a');
    const Transcribed run = Transcribe("5\n" + typed + "\n6\n");
    EXPECT_EQ(run.Text, MenuTranscript + "5\n" + "\n" + AboutTranscript + std::string(80, 'a') +
                            "\n" + std::string(20, 'a') + "\n" + "\n" + MenuTranscript + "6\n");
}

TEST(Transcript, EndOfInputInTheMiddleOfALineCompletesIt) {
    const Transcribed run = Transcribe("5\nhalf");
    EXPECT_EQ(run.ExitCode, ExitEndOfInput);
    EXPECT_EQ(run.Text, MenuTranscript + "5\n" + "\n" + AboutTranscript + "half\n" + "\n" +
                            MenuTranscript + "\n");
}

} // namespace
