// The scalar kernel: the fast search one node at a time, the kernel of builds off x86-64. Its
// labels are exact 32-bit sums, so it always decides.
#include "shortpath/fast_route_kernels.h"

namespace fast_route_kernels {

namespace {

// The label of a node that no known route reaches, and the length a missing connection counts
// for: a route's label is at most 69 x 32767, far below it, so a candidate over a missing
// connection is never below the label of any node, reached or not, and selection, which takes
// only labels below it, never takes an unreached node.
constexpr std::int32_t UnreachedLabel = 1 << 30;

// A settled node's label becomes -1: as a signed value no candidate (0 or more) is below it,
// so it is never relaxed again; as an unsigned value it is above every other label, so it is
// never selected again.
constexpr std::int32_t SettledLabel = -1;

} // namespace

bool BlockNonNegativeScalar(const std::int16_t* cells, int n) {
    int signBits = 0;
    for (int a = 1; a <= n; ++a) {
        const std::int16_t* row = cells + a * RowStride;
        for (int b = 1; b <= n; ++b) {
            signBits |= row[b];
        }
    }
    return signBits >= 0;
}

int SearchScalar(const std::int16_t* cells, int start, int target, int n,
                 std::int16_t* predecessor) {
    std::int32_t label[MaxNodeCount + 1];
    const std::int16_t* startRow = cells + start * RowStride;
    for (int i = 1; i <= n; ++i) {
        label[i] = startRow[i] == NoLinkCell ? UnreachedLabel : startRow[i];
        predecessor[i - 1] = static_cast<std::int16_t>(start);
    }
    label[start] = SettledLabel;

    // The start is settled, so at most n - 1 nodes are ever selected.
    for (int round = 1; round < n; ++round) {
        std::uint32_t best = UnreachedLabel;
        int c = 0;
        for (int i = 1; i <= n; ++i) {
            if (static_cast<std::uint32_t>(label[i]) < best) {
                best = static_cast<std::uint32_t>(label[i]);
                c = i;
            }
        }
        // A target at the lowest label is final even before its turn: a node selected first at
        // the same label adds 0 or more, which is never strictly shorter.
        if (c == 0 || static_cast<std::uint32_t>(label[target]) == best) {
            break;
        }
        label[c] = SettledLabel;
        const std::int32_t reached = static_cast<std::int32_t>(best);
        const std::int16_t* row = cells + c * RowStride;
        for (int i = 1; i <= n; ++i) {
            const std::int32_t candidate =
                reached + (row[i] == NoLinkCell ? UnreachedLabel : std::int32_t{row[i]});
            const bool shorter = candidate < label[i];
            label[i] = shorter ? candidate : label[i];
            predecessor[i - 1] = shorter ? static_cast<std::int16_t>(c) : predecessor[i - 1];
        }
    }
    return label[target] == UnreachedLabel ? NotReached : label[target];
}

} // namespace fast_route_kernels
