// The vector kernel of the fast search, written once for any set of 16-bit lanes (SSE2's 8,
// AVX2's 16). Included only by the files that define a lane set. Private to the library.
//
// Node i lives in lane (i - 1) % Width of vector (i - 1) / Width, so that vector k of a label
// array lines up with columns 1 + k * Width onwards of a matrix row.
//
// A lane holds, as an unsigned 16-bit value,
// - 0 once the node is settled, and for lanes past the last node;
// - 1 + the node's label, 1..65534, while the node is open and a route reaches it;
// - Unreached (65535) while the node is open and no known route reaches it.
// A row's cells become connection lengths 0..32767 and NoLinkCell becomes 65535; adding with
// unsigned saturation then keeps 65535 for a missing connection and gives the exact sum, at most
// 32767 + 32767 < 65535, for a real one from a label of up to 32766. The minimum of a lane and a
// candidate relaxes it, and leaves a settled lane (0) as it is.
//
// Selection looks at the lane minus 1 (wrapping): the label for an open node, 65534 for an
// unreached one, 65535 for a settled one. Only labels up to MaxSelected are selected, so every
// candidate is exact. When the search ends without the target's label being final, it is
// Undecided if some open node holds a label above MaxSelected (the target may lie behind it),
// and NotReached otherwise.
//
// A Lanes type provides: Vec, Width, Load (Width cells), LoadColumns65To70 (cells 65..70 of a
// row in lanes 0..5 and 0 in the rest, reading nothing past column 70), Store, Fill, Iota
// (0, 1, ...), Add, Sub, AddSaturatedUnsigned, Greater (signed, all-ones where a > b),
// MinUnsigned, Select (mask ? a : b), Or, And, AndNot (b with the mask's lanes cleared), Equal
// (all-ones where equal), LowestUnsigned (the smallest lane as unsigned, also spread over all
// lanes), EqualBits (two bits per lane that equals), AnyNegative.
#pragma once

#include "shortpath/fast_route_kernels.h"

#include <cstdint>

namespace fast_route_kernels {

inline constexpr unsigned Unreached = 0xFFFF;
// The largest label a selected node may have: its candidates stay below Unreached.
inline constexpr unsigned MaxSelected = 32766;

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

    // The lengths of a row part, with every missing connection made Unreached.
    static Vec Connections(const std::int16_t* row, int k) {
        const Vec cells = RowPart(row, k);
        return Lanes::Or(cells, Lanes::Equal(cells, Lanes::Fill(NoLinkCell)));
    }

    static Vec LaneNodes(int k) { return Lanes::Add(Lanes::Fill(1 + k * Width), Lanes::Iota()); }

    // The node's lane becomes 0, settled. Done on every vector with the node's number spread over
    // all lanes, so that the lanes can stay in registers.
    static void Settle(Vec* lane, Vec node) {
        for (int k = 0; k < Vectors; ++k) {
            lane[k] = Lanes::AndNot(Lanes::Equal(LaneNodes(k), node), lane[k]);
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
        Vec lane[Vectors];
        Vec from[Vectors];
        const Vec one = Lanes::Fill(1);
        const std::int16_t* startRow = cells + start * RowStride;
        const Vec count = Lanes::Fill(n);
        for (int k = 0; k < Vectors; ++k) {
            const Vec first = Lanes::AddSaturatedUnsigned(Connections(startRow, k), one);
            lane[k] = Lanes::AndNot(Lanes::Greater(LaneNodes(k), count), first);
            from[k] = Lanes::Fill(start);
        }
        Settle(lane, Lanes::Fill(start));

        // The start is settled, so at most n - 1 nodes are ever selected.
        const int targetVector = (target - 1) / Width;
        const int targetBit = 2 * ((target - 1) % Width);
        int targetLabel = NotReached;
        for (int round = 1; round < n; ++round) {
            Vec key[Vectors];
            for (int k = 0; k < Vectors; ++k) {
                key[k] = Lanes::Sub(lane[k], one);
            }
            Vec lowest = key[0];
            for (int k = 1; k < Vectors; ++k) {
                lowest = Lanes::MinUnsigned(lowest, key[k]);
            }
            unsigned best = 0;
            const Vec reached = Lanes::LowestUnsigned(lowest, best);
            if (best > MaxSelected) {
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
                const unsigned bits = Lanes::EqualBits(key[k], reached);
                const int at = __builtin_ctz(bits | 0x80000000u) / 2;
                c = bits != 0 ? 1 + k * Width + at : c;
                targetBits = k == targetVector ? bits : targetBits;
            }
            // A target at the lowest label is final even before its turn: a node selected first
            // at the same label adds 0 or more, which is never strictly shorter.
            if (((targetBits >> targetBit) & 1u) != 0) {
                targetLabel = static_cast<int>(best);
                break;
            }
            // c is settled first (its lane becomes 0, which the minimum keeps), apart from the
            // row's load, so that neither settling nor the test for missing connections lies
            // between the load and the next selection.
            const std::int16_t* row = cells + c * RowStride;
            const Vec node = Lanes::Fill(c);
            const Vec base = Lanes::Add(reached, one);
            Settle(lane, node);
            for (int k = 0; k < Vectors; ++k) {
                const Vec part = RowPart(row, k);
                const Vec candidate = Lanes::Or(Lanes::AddSaturatedUnsigned(base, part),
                                                Lanes::Equal(part, Lanes::Fill(NoLinkCell)));
                const Vec next = Lanes::MinUnsigned(lane[k], candidate);
                from[k] = Lanes::Select(Lanes::Equal(next, lane[k]), from[k], node);
                lane[k] = next;
            }
        }

        for (int k = 0; k < Vectors; ++k) {
            Lanes::Store(predecessor + k * Width, from[k]);
        }
        if (targetLabel != NotReached) {
            return targetLabel;
        }
        // The search ended on a lowest label above MaxSelected, so every node with a label up to
        // it has been settled and relaxed.
        std::int16_t stored[Vectors * Width];
        for (int k = 0; k < Vectors; ++k) {
            Lanes::Store(stored + k * Width, lane[k]);
        }
        auto laneOf = [&stored](int i) { return static_cast<std::uint16_t>(stored[i]); };
        const unsigned targetLane = laneOf(target - 1);
        if (targetLane != Unreached) {
            // A label of exactly MaxSelected + 1 is final too: a node that could still improve
            // it would have to be at most that long and add 0, which is not strictly shorter.
            const unsigned label = targetLane - 1;
            return label <= MaxSelected + 1 ? static_cast<int>(label) : Undecided;
        }
        for (int i = 0; i < n; ++i) {
            if (laneOf(i) != 0 && laneOf(i) != Unreached) {
                return Undecided; // a route too long to select might lead on to the target
            }
        }
        return NotReached;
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
