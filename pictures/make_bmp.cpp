// Turns a text pixel map into an uncompressed 4-bit BMP file with the standard 16 colours.
//
// A map is rows of colour keys, one character per pixel, top row first; every row has the same
// length. Lines starting with ';' are comments. The keys are the 16 colours in order:
//   .  black      b  blue         g  green        c  cyan
//   r  red        m  magenta      n  brown        w  light grey
//   d  dark grey  B  light blue   G  light green  C  light cyan
//   R  light red  M  light magenta y yellow       W  white
//
// usage: make_bmp MAP.txt OUT.bmp
#include "pictures/bmp_writer.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Keys = ".bgcrmnwdBGCRMyW";

int Fail(const std::string& message) {
    std::cerr << "make_bmp: " << message << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return Fail("usage: make_bmp MAP.txt OUT.bmp");
    }
    std::ifstream in(argv[1]);
    if (!in) {
        return Fail(std::string("cannot read ") + argv[1]);
    }
    std::vector<std::vector<std::uint8_t>> rows;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == ';') {
            continue;
        }
        std::vector<std::uint8_t> row;
        for (const char key : line) {
            const std::size_t colour = Keys.find(key);
            if (colour == std::string_view::npos) {
                return Fail(std::string(argv[1]) + ":" + std::to_string(lineNumber) +
                            ": unknown colour key '" + key + "'");
            }
            row.push_back(static_cast<std::uint8_t>(colour));
        }
        if (!rows.empty() && row.size() != rows.front().size()) {
            return Fail(std::string(argv[1]) + ":" + std::to_string(lineNumber) +
                        ": row length differs from the first row");
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        return Fail(std::string(argv[1]) + ": no rows");
    }
    BmpFile picture;
    picture.Width = static_cast<std::int32_t>(rows.front().size());
    picture.Height = static_cast<std::int32_t>(rows.size());
    picture.Palette = StandardPalette();
    picture.Rows = StoredRows(rows);
    if (!WriteFileBytes(argv[2], EncodeBmp(picture))) {
        return Fail(std::string("cannot write ") + argv[2]);
    }
    return 0;
}
