// The vector kernel of the fast search, written once for any set of 16-bit lanes (SSE2's 8,
// AVX2's 16). Included only by the files that define a lane set. Private to the library.
//
// Node i lives in lane (i - 1) % Width of vector (i - 1) / Width, so that vector k of a label
// array lines up with columns 1 + k * Width onwards of a matrix row.
//
// A lane's label is one of
// - the node's label, 0..32767, while the node is open;
// - -1 once the node is settled, and -32768 for lanes past the last node. As a signed value
//   no candidate (0 or more) is below either, so relaxing never touches them; as an unsigned
//   value they are 32768 or more, above the 9999 ceiling, so they are never selected. Whatever
//   such a lane's row cell holds, the lane stays as it is.
//
// A Lanes type provides: Vec, Width, Load (Width cells), LoadColumns65To70 (cells 65..70 of a
// row in lanes 0..5 and 0 in the rest, reading nothing past column 70), Store, Fill, Iota
// (0, 1, ...), Add, AddSaturated, Greater (signed, all-ones where a > b), Min (signed),
// MinUnsigned, Select (mask ? a : b), Or, And, Equal (all-ones where equal), LowestUnsigned
// (the smallest lane as unsigned, also spread over all lanes), EqualBits (two bits per lane
// that equals), AnyNegative.
#pragma once

#include "shortpath/fast_route_kernels.h"

#include <cstdint>

namespace fast_route_kernels {

inline constexpr int SearchCeiling = 9999;
inline constexpr std::int16_t OutsideLabel = -32768;

template <typename Lanes, int Vectors>
struct VectorKernel {
    using Vec = typename Lanes::Vec;
    static constexpr int Width = Lanes::Width;
    static_assert(Width <= 16, "two mask bits per lane must fit in 32 bits");
    // Whether the last vector reaches past column 70, so that it must be loaded short.
    static constexpr bool ShortLast = Vectors * Width > MaxNodeCount;
    static_assert(!ShortLast || (Vectors - 1) * Width + 1 == 65,
                  "the short load covers columns 65..70");

    static Vec RowPart(const std::int16_t* row, int k) {
        if constexpr (ShortLast) {
            if (k == Vectors - 1) {
                return Lanes::LoadColumns65To70(row);
            }
        }
        return Lanes::Load(row + 1 + k * Width);
    }

    static Vec LaneNodes(int k) { return Lanes::Add(Lanes::Fill(1 + k * Width), Lanes::Iota()); }

    // All bits set in the node's lane: -1, settled. Done on every vector with the node's number
    // spread over all lanes, so that the labels can stay in registers.
    static void Settle(Vec* label, Vec node) {
        for (int k = 0; k < Vectors; ++k) {
            label[k] = Lanes::Or(label[k], Lanes::Equal(LaneNodes(k), node));
        }
    }

    static bool BlockNonNegative(const std::int16_t* cells, int n) {
        // Lanes of the last vector past node n hold cells outside the block: masked out.
        const Vec inside = Lanes::Greater(Lanes::Fill(n + 1), LaneNodes(Vectors - 1));
        // One sign accumulator per vector, so that the ORs of a row do not wait on each other.
        Vec signs[Vectors];
        for (int k = 0; k < Vectors; ++k) {
            signs[k] = Lanes::Fill(0);
        }
        for (int a = 1; a <= n; ++a) {
            const std::int16_t* row = cells + a * RowStride;
            for (int k = 0; k < Vectors - 1; ++k) {
                signs[k] = Lanes::Or(signs[k], RowPart(row, k));
            }
            signs[Vectors - 1] =
                Lanes::Or(signs[Vectors - 1], Lanes::And(inside, RowPart(row, Vectors - 1)));
        }
        for (int k = 1; k < Vectors; ++k) {
            signs[0] = Lanes::Or(signs[0], signs[k]);
        }
        return !Lanes::AnyNegative(signs[0]);
    }

    static int Search(const std::int16_t* cells, int start, int target, int n,
                      std::int16_t* predecessor) {
        Vec label[Vectors];
        Vec from[Vectors];
        const std::int16_t* startRow = cells + start * RowStride;
        const Vec count = Lanes::Fill(n);
        for (int k = 0; k < Vectors; ++k) {
            label[k] = Lanes::Select(Lanes::Greater(LaneNodes(k), count), Lanes::Fill(OutsideLabel),
                                     RowPart(startRow, k));
            from[k] = Lanes::Fill(start);
        }
        Settle(label, Lanes::Fill(start));

        // The start is settled, so at most n - 1 nodes are ever selected.
        const int targetVector = (target - 1) / Width;
        const int targetBit = 2 * ((target - 1) % Width);
        int targetLabel = -1;
        for (int round = 1; round < n; ++round) {
            Vec lowest = label[0];
            for (int k = 1; k < Vectors; ++k) {
                lowest = Lanes::MinUnsigned(lowest, label[k]);
            }
            unsigned best = 0;
            const Vec reached = Lanes::LowestUnsigned(lowest, best);
            if (best >= static_cast<unsigned>(SearchCeiling)) {
                break;
            }
            // The first lane holding the lowest label is the lowest node number among equals.
            // Scanned from the last vector to the first without a branch: which vector holds
            // the lowest label changes from round to round and would defeat prediction. The top
            // bit added to every mask keeps ctz defined; it is never the lowest bit of a lane
            // that equals, because both bits of such a lane are set.
            int c = 0;
            unsigned targetBits = 0;
            for (int k = Vectors - 1; k >= 0; --k) {
                const unsigned bits = Lanes::EqualBits(label[k], reached);
                const int lane = __builtin_ctz(bits | 0x80000000u) / 2;
                c = bits != 0 ? 1 + k * Width + lane : c;
                targetBits = k == targetVector ? bits : targetBits;
            }
            // A target at the lowest label is final even before its turn: a node selected first
            // at the same label adds 0 or more, which is never strictly shorter.
            if (((targetBits >> targetBit) & 1u) != 0) {
                targetLabel = static_cast<int>(best);
                break;
            }
            // Relaxing c leaves its own label as it is (its loop is 0 or more), so it is settled
            // afterwards, off the path from the row's load to the next selection.
            const std::int16_t* row = cells + c * RowStride;
            const Vec node = Lanes::Fill(c);
            for (int k = 0; k < Vectors; ++k) {
                const Vec candidate = Lanes::AddSaturated(reached, RowPart(row, k));
                const Vec shorter = Lanes::Greater(label[k], candidate);
                label[k] = Lanes::Min(label[k], candidate);
                from[k] = Lanes::Select(shorter, node, from[k]);
            }
            Settle(label, node);
        }

        for (int k = 0; k < Vectors; ++k) {
            Lanes::Store(predecessor + k * Width, from[k]);
        }
        if (targetLabel >= 0) {
            return targetLabel;
        }
        // The target was never selected, so its lane still holds its plain label.
        std::int16_t labels[Vectors * Width];
        for (int k = 0; k < Vectors; ++k) {
            Lanes::Store(labels + k * Width, label[k]);
        }
        return labels[target - 1];
    }
};

// Runs the kernel with as many vectors as n nodes need.
template <typename Lanes, int Vectors = 1>
bool BlockNonNegativeVectors(const std::int16_t* cells, int n) {
    if constexpr (Vectors * Lanes::Width < MaxNodeCount) {
        if (n > Vectors * Lanes::Width) {
            return BlockNonNegativeVectors<Lanes, Vectors + 1>(cells, n);
        }
    }
    return VectorKernel<Lanes, Vectors>::BlockNonNegative(cells, n);
}

template <typename Lanes, int Vectors = 1>
int SearchVectors(const std::int16_t* cells, int start, int target, int n,
                  std::int16_t* predecessor) {
    static_assert(Vectors * Lanes::Width <= PredecessorRoom);
    if constexpr (Vectors * Lanes::Width < MaxNodeCount) {
        if (n > Vectors * Lanes::Width) {
            return SearchVectors<Lanes, Vectors + 1>(cells, start, target, n, predecessor);
        }
    }
    return VectorKernel<Lanes, Vectors>::Search(cells, start, target, n, predecessor);
}

} // namespace fast_route_kernels
