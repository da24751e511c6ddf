// The seeds of console_input_fuzz (fuzz/console_input_session.h reads them): each a session of
// typed keys that reaches one way of reading or ending.
#include "seed_corpora.h"

#include <string>

namespace {

// Bytes 0 and 1 set the terminal's size and are typed too, so they are chosen to type nothing
// (a stray byte, CAN, a lead broken off by a control).
const std::string Screen80x25WithTranscript = "\xb3\x18";
const std::string Screen79x25 = "\xb2\x18"; // 80 columns come only with the transcript
const std::string Screen10x3 = "\x09\x02";  // a tab, a blank before the first number
const std::string Screen1x1 = std::string("\x00\x00", 2);
const std::string Screen100x30WithTranscript = "\xc7\x1d";

FuzzSeed Seed(std::string name, const std::string& size, const std::string& typed) {
    const std::string bytes = size + typed;
    return {std::move(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

} // namespace

std::vector<FuzzSeed> ConsoleInputSeeds() {
    const std::string screen = Screen80x25WithTranscript, plain = Screen79x25;
    return {
        Seed("numbers-empty-lines-and-words", screen, "1\r\r\r262 words\rtext\rT\r\r"),
        Seed("error-106-word", screen, "2x\r"),
        Seed("error-106-decimal-point", plain, "5.0\r"),
        Seed("hex-and-signs", screen, "$1F\r-$FFFFFFFF\rline\rY\r\r+$a\r$\r"),
        Seed("range-edges", plain, "2147483647\r-2147483648\rx\rT\r\r2147483648\r"),
        Seed("line-cut-at-126", screen, "1\r2\r" + std::string(200, 'x') + "\r"),
        Seed("token-cut-at-32", plain, std::string(40, '0') + "5\r"),
        Seed("backspace", screen,
             "12\b\x7f"
             "3\r\b\b45\x7f"
             "6\r"),
        Seed("escape-sequences", screen,
             "\x1b[A5\x1b[[A\x1bOP\r\x1b]11;rgb:0/0/0\x07\x1b[M !!3\x9b"
             "A\r\x1b[3$x\rT\r"),
        Seed("utf8", screen, "1\r2\r\xc3\xa9\xe2\x82\xacz\xc3\r\xc3\xbf\r\r"),
        Seed("line-ends", plain, "1\r\n2\n3\r\rt\r\n\n"),
        Seed("repeat-answers", screen, "1\r2\rline\r\r\r3\r4\rline\rtidak\r\r"),
        Seed("break-while-waiting", screen, "5\x03"),
        Seed("break-noted", plain,
             "\x1a"
             "5\r"),
        Seed("small-terminal", Screen10x3, "123\r2\r" + std::string(30, 'a') + "\r"),
        Seed("below-minimum", Screen1x1, "3\r"),
        Seed("scrolling-larger-terminal", Screen100x30WithTranscript,
             Repeated("1\r2\rtext\r\r\r", 8)),
        Seed("end-of-input", screen, ""),
    };
}
