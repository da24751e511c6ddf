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
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Keys = ".bgcrmnwdBGCRMyW";

// The standard 16 colours as 8-bit red, green, blue.
constexpr std::uint8_t Standard[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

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
    const auto width = static_cast<std::uint32_t>(rows.front().size());
    const auto height = static_cast<std::uint32_t>(rows.size());
    const std::uint32_t rowSize = (width + 7) / 8 * 4; // two pixels a byte, padded to 4 bytes
    const std::uint32_t dataOffset = 14 + 40 + 64;
    const std::uint32_t imageSize = rowSize * height;

    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, dataOffset + imageSize); // file size
    Put32(out, 0);                      // reserved
    Put32(out, dataOffset);
    Put32(out, 40); // size of the information header
    Put32(out, width);
    Put32(out, height); // positive: bottom row first
    Put16(out, 1);      // planes
    Put16(out, 4);      // bits per pixel
    Put32(out, 0);      // no compression
    Put32(out, imageSize);
    Put32(out, 2835); // 72 dots per inch, as pixels per metre
    Put32(out, 2835);
    Put32(out, 16); // colours used
    Put32(out, 16); // colours important
    for (const auto& rgb : Standard) {
        out.push_back(rgb[2]);
        out.push_back(rgb[1]);
        out.push_back(rgb[0]);
        out.push_back(0);
    }
    for (std::uint32_t r = height; r-- > 0;) {
        const auto& row = rows[r];
        std::vector<std::uint8_t> bytes(rowSize, 0);
        for (std::uint32_t i = 0; i < width; ++i) {
            bytes[i / 2] =
                static_cast<std::uint8_t>(bytes[i / 2] | (i % 2 == 0 ? row[i] << 4 : row[i]));
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    std::ofstream file(argv[2], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        return Fail(std::string("cannot write ") + argv[2]);
    }
    return 0;
}
