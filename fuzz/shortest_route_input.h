// How shortest_route_fuzz reads its bytes as one search, written once for the target and for the
// test that checks what each committed seed reaches.
//
// Byte 0 is the node count, byte 1 the start, byte 2 the target, byte 3 a shape (below); inputs
// shorter than these four bytes are not searched. The rest fills the matrix cell by cell, row by
// row from row 0, two bytes a cell (little-endian), repeating the bytes as needed; a short input
// thus still gives a full network, and a few bytes reach every kind of value. With fewer than two
// such bytes every cell is 0.
#pragma once

#include "shortpath/network.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

// Shapes that steer many inputs onto the fast path; they combine.
inline constexpr std::uint8_t ShapeNonNegative = 1;   // no negative cell
inline constexpr std::uint8_t ShapeZeroDiagonal = 2;  // 0 on the diagonal
inline constexpr std::uint8_t ShapeSmallLengths = 4;  // lengths 0..7: ties everywhere
inline constexpr std::uint8_t ShapeSevensMissing = 8; // a cell whose low bits are 7 is NoLink

struct SearchInput {
    DistanceMatrix Matrix;
    std::uint8_t NodeCount = 0;
    NodeNumber Start = 0;
    NodeNumber Target = 0;
};

// Bytes before the cells.
inline constexpr std::size_t SearchInputHeaderSize = 4;

inline std::optional<SearchInput> DecodeSearchInput(const std::uint8_t* data, std::size_t size) {
    if (size < SearchInputHeaderSize) {
        return std::nullopt;
    }
    SearchInput input;
    input.NodeCount = data[0];
    input.Start = data[1];
    input.Target = data[2];
    const std::uint8_t shape = data[3];
    data += SearchInputHeaderSize;
    size -= SearchInputHeaderSize;
    if (size < 2) {
        return input;
    }
    DistanceMatrix& m = input.Matrix;
    std::size_t at = 0;
    for (std::size_t a = 0; a < m.Rows.size(); ++a) {
        for (std::size_t b = 0; b < m.Rows[a].size(); ++b) {
            std::uint16_t raw;
            std::memcpy(&raw, data + at, 2);
            if (shape & ShapeNonNegative) {
                raw &= 0x7FFF;
            }
            if (shape & ShapeSmallLengths) {
                raw &= 7;
            }
            m[a][b] = static_cast<std::int16_t>(raw);
            if ((shape & ShapeSevensMissing) && (raw & 7) == 7) {
                m[a][b] = NoLink;
            }
            if ((shape & ShapeZeroDiagonal) && a == b) {
                m[a][b] = 0;
            }
            at = (at + 2 + 2 <= size) ? at + 2 : 0;
        }
    }
    return input;
}
