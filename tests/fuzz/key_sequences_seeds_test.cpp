// Each seed of key_sequences_fuzz, made into terminal bytes the way the target makes them, gives
// the sequence its name says and the typed keys after it, and the decoder turns those bytes into
// exactly those keys, as the target checks.
#include "fuzz/key_sequences_input.h"
#include "matrixpath/console/keys.h"
#include "seed_corpora.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// What one seed must give: the terminal bytes, and the keys typed after the sequence, in order.
// The sequence itself yields no key, so Keys is empty when nothing is typed behind it.
struct Made {
    std::string Bytes;
    std::vector<Key> Keys;
};

TEST(SeedCorpora, EachKeySequencesSeedMakesTheSequenceItsNameSays) {
    // Some literals are split because a hex escape takes every hex digit that follows: joined,
    // "\x1b" and "5" would read as the single escape \x1b5.
    const std::map<std::string, Made> expected = {
        {"csi-7-bit-with-parameters", {"\x1b[1;5A7", {'7'}}},
        {"csi-8-bit-with-an-intermediate", {"\x9b q\r\n\b", {KeyEnter, KeyBackspace}}},
        {"csi-in-utf-8",
         {"\xc2\x9b"
          "2~\r",
          {KeyEnter}}},
        {"csi-bare-final-of-another-form", {"\x1b[A", {}}},
        {"csi-number-then-dollar-intermediate", {"\x1b[3 ~a", {'a'}}},
        {"linux-function-key", {"\x1b[[A\x7f", {KeyBackspace}}},
        {"x10-mouse-report", {"\x1b[M !!a", {'a'}}},
        {"sgr-mouse-report", {"\x9b<0;12;34M\t", {' '}}},
        {"rxvt-shifted-key", {"\x1b[3$\xc3\xa9", {0xE9}}},
        {"ss3-with-a-parameter", {"\x1bO5P\x1b[B", {}}},
        {"ss3-8-bit-bare-keypad-final", {"\x8fP", {}}},
        {"osc-ended-by-bel",
         {"\x1b]1\x01\xe2\x82\xac\x07"
          "9",
          {'9'}}},
        {"dcs-8-bit-ended-by-esc-backslash", {"\x90\xa5q\x1b\\", {}}},
        {"sos-in-utf-8-ended-by-8-bit-st", {"\xc2\x98\x9c", {}}},
        {"pm-with-a-4-byte-character", {"\x1b^\xf0\x9f\x98\x80\x1b\\", {}}},
        {"apc-ended-by-st-in-utf-8", {"\x1b_\xf8\xc2\x9c", {}}},
        {"escape-before-a-key",
         {"\x1b"
          "5",
          {'5'}}},
        {"escape-before-a-sequence", {"\x1b\x1b[B\n", {KeyEnter}}},
        {"input-ends-inside-a-sequence", {"\x1b[@", {}}},
    };
    for (const FuzzSeed& seed : KeySequencesSeeds()) {
        SCOPED_TRACE(seed.Name);
        // A seed with no row ends the test at the assertion, before found is dereferenced.
        const auto found = expected.find(seed.Name);
        ASSERT_NE(found, expected.end()) << "a seed without an expectation";
        const KeySequences made = MakeKeySequences(seed.Bytes.data(), seed.Bytes.size());
        EXPECT_EQ(made.Bytes, found->second.Bytes);
        EXPECT_EQ(made.Expected, found->second.Keys);
        // New for each seed, so that a sequence left open, as in input-ends-inside-a-sequence,
        // cannot swallow the first bytes of the next one.
        KeyDecoder decoder;
        std::vector<Key> keys;
        for (char byte : made.Bytes) {
            // Where char is signed, 0x9B would be negative; the cast hands the decoder 155. A byte
            // that completes no key adds nothing to keys.
            if (auto key = decoder.Feed(static_cast<std::uint8_t>(byte))) {
                keys.push_back(*key);
            }
        }
        EXPECT_EQ(keys, found->second.Keys);
    }
    // The loop finds seeds without a row; as long as seed names differ, equal counts also rule out
    // a row without a seed.
    EXPECT_EQ(KeySequencesSeeds().size(), expected.size());
}

} // namespace
