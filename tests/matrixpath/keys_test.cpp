// The key decoder's rules, one row each: the bytes a terminal or a pipe sends, and the keys the
// console gets from them.
#include "matrixpath/console/keys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    const char* Rule;
    std::string Bytes;
    std::vector<Key> Keys;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.Rule;
}

std::vector<Key> Decode(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (char ch : bytes) {
        if (auto key = decoder.Feed(static_cast<std::uint8_t>(ch))) {
            keys.push_back(*key);
        }
    }
    return keys;
}

class KeyRules : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyRules, GiveTheseKeys) {
    EXPECT_EQ(Decode(GetParam().Bytes), GetParam().Keys);
}

const Key Z = 'z', Y = 'y'; // letters that no hex escape before them can swallow

INSTANTIATE_TEST_SUITE_P(
    Table, KeyRules,
    testing::Values(
        // line ends
        KeyCase{"CR is Enter", "z\r", {Z, KeyEnter}}, KeyCase{"LF is Enter", "z\n", {Z, KeyEnter}},
        KeyCase{"CR LF is one Enter", "z\r\ny\r\n", {Z, KeyEnter, Y, KeyEnter}},
        KeyCase{"LF CR is two", "\n\r", {KeyEnter, KeyEnter}},
        KeyCase{"CR CR LF is two", "\r\r\n", {KeyEnter, KeyEnter}},
        KeyCase{"CR, a byte, LF is two", "\rz\n", {KeyEnter, Z, KeyEnter}},
        // editing and controls
        KeyCase{"^H and ^? are Backspace", "\b\x7f", {KeyBackspace, KeyBackspace}},
        KeyCase{"a tab is a blank", "\t", {Key{' '}}},
        KeyCase{"other controls give nothing", "\x01\x04\x1a\x1f", {}},
        // escape sequences and Alt
        KeyCase{"a lone ESC gives nothing", "\x1b", {}},
        KeyCase{"Alt+key is the key", "\x1bz", {Z}},
        KeyCase{"Alt+Enter is Enter", "\x1b\r", {KeyEnter}},
        KeyCase{"ESC ESC waits on", "\x1b\x1bz", {Z}},
        KeyCase{"an arrow is dropped whole", "\x1b[Ay", {Y}},
        KeyCase{"a CSI with parameters", "\x1b[1;5Dy", {Y}},
        KeyCase{"a function key by SS3", "\x1bOPy", {Y}},
        KeyCase{"a control byte ends a broken CSI and counts", "\x1b[1\r", {KeyEnter}},
        // UTF-8
        KeyCase{"e-acute is Latin-1 E9", "\xc3\xa9", {0xE9}},
        KeyCase{"the no-break space is the first", "\xc2\xa0", {0xA0}},
        KeyCase{"y-diaeresis is the last", "\xc3\xbf", {0xFF}},
        KeyCase{"C1 controls give nothing", "\xc2\x85", {}},
        KeyCase{"the euro sign gives nothing", "\xe2\x82\xacz", {Z}},
        KeyCase{"an emoji gives nothing", "\xf0\x9f\x98\x80z", {Z}},
        KeyCase{"overlong two bytes give nothing", "\xc1\xa9\xc0\x80z", {Z}},
        KeyCase{"overlong three bytes give nothing", "\xe0\x83\xa9z", {Z}},
        KeyCase{"overlong four bytes give nothing", "\xf0\x80\x83\xa9z", {Z}},
        KeyCase{"a stray continuation gives nothing", "\xa9z", {Z}},
        KeyCase{"bytes that start no sequence give nothing", "\xf5\xffz", {Z}},
        KeyCase{
            "a broken sequence gives the byte that broke it", "\xc3z\xe2\x82\r", {Z, KeyEnter}}));

} // namespace
