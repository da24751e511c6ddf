// Each seed of console_input_fuzz, played the way the target plays it, reads what its name says
// and ends the way it should.
#include "fuzz/console_input_session.h"
#include "seed_corpora.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// What one seed must produce. Columns and Rows come last with defaults, so an entry gives them
// only when its screen is not 80 by 25.
struct Reads {
    int ExitCode;
    std::vector<std::int32_t> Numbers;
    std::vector<std::string> Lines;
    // One entry for each answer, whose text also stands in Lines: "T" and "tidak" give true, "Y"
    // and an empty line false.
    std::vector<bool> Stops;
    int Columns = 80, Rows = 25;
};

TEST(SeedCorpora, EachConsoleInputSeedReadsWhatItsNameSays) {
    const std::string cut126(126, 'x');
    std::vector<std::int32_t> scrolled;
    std::vector<std::string> scrolledLines;
    // Matches the eight repeats in the scrolling seed; the last Enter of each repeat adds to
    // neither list.
    for (int i = 0; i < 8; ++i) {
        scrolled.insert(scrolled.end(), {1, 2});
        scrolledLines.insert(scrolledLines.end(), {"text", ""});
    }
    // Keyed by seed name. In hex-and-signs, $FFFFFFFF is -1 as a signed 32-bit value, so the minus
    // before it gives 1. In backspace, 12 is erased before 3 is typed, and 45 loses its 5 before
    // the 6, giving 46. In token-cut-at-32, the 5 after forty zeros lies past the cut, so the
    // number is 0.
    const std::map<std::string, Reads> expected = {
        {"numbers-empty-lines-and-words", {0, {1, 262}, {"text", "T"}, {true}}},
        {"error-106-word", {106, {}, {}, {}}},
        {"error-106-decimal-point", {106, {}, {}, {}, 79}},
        {"hex-and-signs", {106, {31, 1, 10}, {"line", "Y"}, {false}}},
        {"range-edges", {106, {2147483647, -2147483647 - 1}, {"x", "T"}, {true}, 79}},
        {"line-cut-at-126", {0, {1, 2}, {cut126}, {}}},
        {"token-cut-at-32", {0, {0}, {}, {}, 79}},
        {"backspace", {0, {3, 46}, {}, {}}},
        {"escape-sequences", {0, {5, 3}, {"x", "T"}, {true}}},
        {"utf8", {0, {1, 2}, {"\xe9z", "\xff"}, {false}}},
        {"line-ends", {0, {1, 2}, {"3", ""}, {false}, 79}},
        {"repeat-answers", {0, {1, 2, 3, 4}, {"line", "", "line", "tidak"}, {false, true}}},
        {"break-while-waiting", {255, {}, {}, {}}},
        {"break-noted", {255, {}, {}, {}, 79}},
        {"small-terminal", {0, {123, 2}, {std::string(30, 'a')}, {}, 10, 3}},
        {"below-minimum", {0, {3}, {}, {}, 1, 1}},
        {"scrolling-larger-terminal", {0, scrolled, scrolledLines, std::vector<bool>(8), 100, 30}},
        {"end-of-input", {0, {}, {}, {}}},
    };
    for (const FuzzSeed& seed : ConsoleInputSeeds()) {
        SCOPED_TRACE(seed.Name);
        const auto found = expected.find(seed.Name);
        // Must end the test on failure, since the next line dereferences found.
        ASSERT_NE(found, expected.end()) << "a seed without an expectation";
        const Reads& want = found->second;
        const ConsoleInputSession s = PlayConsoleInput(seed.Bytes.data(), seed.Bytes.size());
        EXPECT_EQ(s.ExitCode, want.ExitCode);
        EXPECT_EQ(s.Numbers, want.Numbers);
        EXPECT_EQ(s.Lines, want.Lines);
        EXPECT_EQ(s.Stops, want.Stops);
        EXPECT_EQ(s.Columns, want.Columns);
        EXPECT_EQ(s.Rows, want.Rows);
    }
    // The loop catches a seed without an expectation; with distinct seed names, equal sizes also
    // rule out an expectation without a seed.
    EXPECT_EQ(ConsoleInputSeeds().size(), expected.size());
}

} // namespace
