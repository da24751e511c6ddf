/*
 * Builds the fuzz targets' inputs in memory as named byte strings and touches no file itself. A
 * search seed starts as a matrix and is flattened into a four-byte header followed by 16-bit
 * cells, low byte first. A picture seed starts as a BmpFile and is encoded; it is spoilt either by
 * changing one header field before encoding or by cutting the encoded bytes afterwards. Nothing is
 * kept between calls, so each call builds its list anew from constants and gives the same bytes.
 */
#include "seed_corpora.h"

#include "fuzz/shortest_route_input.h"
#include "pictures/bmp_writer.h"
#include "shortpath/network.h"

#include <cstddef>

namespace {

// The search's seeds.

struct Link {
    // One direction only. The node numbers count from 1 and index the matrix directly.
    int From, To, Length;
};

// A reset network of nodeCount nodes (0 on the diagonal, NoLink elsewhere) with the given
// one-way connections.
DistanceMatrix Network(int nodeCount, const std::vector<Link>& links) {
    DistanceMatrix m;
    // The reset has to come before the links are stored, or it would wipe them out.
    ResetBlock(m, static_cast<std::uint8_t>(nodeCount));
    for (const Link& l : links) {
        // A later link between the same two nodes replaces the earlier one. Length must fit 16
        // bits: 32767 is the largest that survives the cast.
        m[static_cast<std::size_t>(l.From)][static_cast<std::size_t>(l.To)] =
            static_cast<std::int16_t>(l.Length);
    }
    return m;
}

// The nine-node sample, both directions of every connection; nodes 4 and 7 have none.
DistanceMatrix Sample() {
    const std::vector<Link> one = {{1, 2, 6}, {1, 3, 4},  {1, 5, 4}, {2, 5, 16},
                                   {5, 6, 4}, {6, 8, 17}, {8, 9, 3}};
    // The loop below walks one while it appends to both; appending to the vector being walked
    // could move its elements and invalidate the loop's iterators.
    std::vector<Link> both = one;
    for (const Link& l : one) {
        both.push_back({l.To, l.From, l.Length});
    }
    return Network(9, both);
}

// Each number is cut to one byte but not checked against the search's limits, so that seeds such
// as 71 nodes or target 10 of 9 can be made.
std::vector<std::uint8_t> Header(int nodeCount, int start, int target, std::uint8_t shape) {
    return {static_cast<std::uint8_t>(nodeCount), static_cast<std::uint8_t>(start),
            static_cast<std::uint8_t>(target), shape};
}

void AppendCell(std::vector<std::uint8_t>& bytes, std::int16_t cell) {
    // Going through the unsigned type gives negative cells a plain bit pattern to split: -3
    // becomes 0xFFFD and is stored as FD, FF.
    const auto raw = static_cast<std::uint16_t>(cell);
    bytes.push_back(static_cast<std::uint8_t>(raw & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(raw >> 8));
}

// The matrix's rows 0..nodeCount in full, cell by cell; the rows after them repeat these bytes,
// and lie outside the block.
std::vector<std::uint8_t> Search(int nodeCount, int start, int target, const DistanceMatrix& m) {
    std::vector<std::uint8_t> bytes = Header(nodeCount, start, target, 0);
    // Row 0 is written although nodes count from 1, because the cells are stored by position. Nine
    // nodes give ten rows, and no nodes still give row 0.
    for (std::size_t a = 0; a <= static_cast<std::size_t>(nodeCount); ++a) {
        for (const std::int16_t cell : m[a]) {
            AppendCell(bytes, cell);
        }
    }
    return bytes;
}

// Every cell of the matrix the same value: the header and one cell.
std::vector<std::uint8_t> EveryCell(int nodeCount, int start, int target, std::int16_t cell) {
    std::vector<std::uint8_t> bytes = Header(nodeCount, start, target, 0);
    AppendCell(bytes, cell);
    return bytes;
}

// The picture reader's seeds.

std::vector<std::vector<std::uint8_t>> Pixels(int width, int height) {
    // Rows run from the top down. A negative height would turn into a huge size here, so Picture
    // calls this only when both sizes are above 0.
    std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rows[static_cast<std::size_t>(y)].push_back(SeedPixel(x, y));
        }
    }
    return rows;
}

BmpFile Picture(int width, int height) {
    BmpFile picture;
    picture.Width = width;
    picture.Height = height;
    picture.Palette = SeedPalette();
    // Without a positive width and height Rows stays empty, leaving a picture of header and
    // palette alone.
    if (width > 0 && height > 0) {
        picture.Rows = StoredRows(Pixels(width, height));
    }
    return picture;
}

// The file's first size bytes.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    // A size beyond the end would pad with zeros instead of cutting, so callers must stay below
    // the length.
    bytes.resize(size);
    return bytes;
}

} // namespace

// Gives 1..15 for coordinates from 0 up, so a drawn pixel always differs from a blank one. Each
// row is shifted by 3 against the row above, which shows up rows drawn in the wrong place: (13, 2)
// gives 1 + 19 % 15 = 5, and (13, 1) gives 2.
std::uint8_t SeedPixel(int x, int y) {
    return static_cast<std::uint8_t>(1 + (x + 3 * y) % 15);
}

std::array<std::array<std::uint8_t, 3>, 16> SeedPalette() {
    std::array<std::array<std::uint8_t, 3>, 16> palette{};
    for (std::size_t k = 0; k < palette.size(); ++k) {
        // All values stay within a byte, up to colour 15 with 244, 72, 220. Each is a multiple of
        // 4, so a reader that divides by 4 for a 6-bit colour register loses nothing.
        palette[k] = {static_cast<std::uint8_t>(4 + 16 * k),
                      static_cast<std::uint8_t>(252 - 12 * k),
                      static_cast<std::uint8_t>(100 + 8 * k)};
    }
    return palette;
}

std::vector<FuzzSeed> ShortestRouteSeeds() {
    DistanceMatrix negative = Sample();
    // Only the direction 5 to 6 changes, from 4 to -3, which makes the route from 1 to 9 shorter
    // by 7; 6 to 5 keeps its 4.
    negative[5][6] = -3;
    DistanceMatrix startLoop = Sample();
    startLoop[1][1] = 1;
    // Ties everywhere on 70 nodes: eleven cells repeated over the matrix, lengths 0..7 where a 7
    // is no connection, and 0 on the diagonal.
    std::vector<std::uint8_t> ties = Header(
        70, 1, 70, ShapeNonNegative | ShapeZeroDiagonal | ShapeSmallLengths | ShapeSevensMissing);
    for (const int cell : {3, 7, 1, 0, 5, 2, 7, 7, 4, 6, 7}) {
        AppendCell(ties, static_cast<std::int16_t>(cell));
    }
    // The tests look seeds up by these names, and they are file names too, so each must be unique
    // and a renamed seed needs its row in the test table renamed with it.
    return {
        {"fast_sample_1_to_9", Search(9, 1, 9, Sample())},
        {"fast_not_connected", Search(9, 1, 7, Sample())},
        {"fast_start_is_target", Search(9, 5, 5, Sample())},
        {"fast_ties_70_nodes", ties},
        {"fast_route_of_999", Search(3, 1, 3, Network(3, {{1, 2, 500}, {2, 3, 499}}))},
        {"vectors_hand_over_route_of_32768",
         Search(3, 1, 3, Network(3, {{1, 2, 16384}, {2, 3, 16384}}))},
        {"vectors_hand_over_unreached", Search(4, 1, 4, Network(4, {{1, 2, 32767}, {2, 3, 1}}))},
        {"reference_negative_length", Search(9, 1, 9, negative)},
        {"reference_start_loop", Search(9, 1, 9, startLoop)},
        {"reference_route_of_70_entries", EveryCell(70, 1, 70, -1)},
        {"reference_total_below_range", EveryCell(70, 1, 70, -32768)},
        {"no_nodes", Search(0, 1, 1, Sample())},
        {"above_70_nodes", EveryCell(71, 1, 2, 1)},
        {"start_0", Search(9, 0, 9, Sample())},
        {"target_above_node_count", Search(9, 1, 10, Sample())},
        {"too_short", {9, 1, 9}},
    };
}

std::vector<FuzzSeed> ShowBmpSeeds() {
    const std::vector<std::uint8_t> valid = EncodeBmp(Picture(13, 3));
    BmpFile wrongSignature = Picture(13, 3);
    // The shift binds before the or: B is the low byte and A the high one, where a BMP file has M.
    wrongSignature.Signature = 'B' | 'A' << 8;
    BmpFile eightBit = Picture(13, 3);
    eightBit.BitsPerPixel = 8;
    BmpFile rle = Picture(13, 3);
    rle.Compression = 2; // run-length coded, 4 bits a pixel
    BmpFile heightZero = Picture(13, 0);
    // The negative size is set after Picture has stored real rows; passed to Picture itself, it
    // would leave Rows empty.
    BmpFile heightNegative = Picture(13, 3);
    heightNegative.Height = -3; // rows stored top first
    BmpFile widthNegative = Picture(13, 3);
    widthNegative.Width = -13;
    // Bytes of one stored row: 13 pixels of 4 bits fill 7 bytes, padded to 8. A BMP stores its
    // bottom row first, so the cut after one and a half rows leaves only row 2 whole.
    const std::size_t oneRow = static_cast<std::size_t>(BmpRowSize(13));
    return {
        {"valid_13x3.bmp", valid},
        {"wider_than_screen_648x2.bmp", EncodeBmp(Picture(648, 2))},
        {"taller_than_screen_8x482.bmp", EncodeBmp(Picture(8, 482))},
        {"wrong_signature.bmp", EncodeBmp(wrongSignature)},
        {"8_bit.bmp", EncodeBmp(eightBit)},
        {"rle.bmp", EncodeBmp(rle)},
        {"height_0.bmp", EncodeBmp(heightZero)},
        {"height_negative.bmp", EncodeBmp(heightNegative)},
        {"width_negative.bmp", EncodeBmp(widthNegative)},
        {"cut_in_header.bmp", Cut(valid, 30)},
        {"cut_in_palette.bmp", Cut(valid, BmpPaletteOffset + 20)},
        {"cut_in_rows.bmp", Cut(valid, BmpRowsOffset + oneRow + oneRow / 2)},
    };
}

std::vector<SeedCorpus> SeedCorpora() {
    return {{"shortest_route_fuzz", ShortestRouteSeeds()},
            {"show_bmp_fuzz", ShowBmpSeeds()},
            {"console_input_fuzz", ConsoleInputSeeds()},
            {"key_sequences_fuzz", KeySequencesSeeds()}};
}
