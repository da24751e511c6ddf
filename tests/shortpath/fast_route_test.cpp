// The fast path against the reference search, record for record, on networks built to find a
// difference; and the precondition that decides between them.
#include "networks.h"
#include "shortpath/fast_route.h"
#include "shortpath/reference_search.h"
#include "shortpath/shortest_route.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<RouteKernel> AvailableKernels() {
    std::vector<RouteKernel> kernels;
    for (const RouteKernel k : {RouteKernel::Scalar, RouteKernel::Sse2, RouteKernel::Avx2}) {
        if (RouteKernelAvailable(k)) {
            kernels.push_back(k);
        }
    }
    return kernels;
}

const char* KernelName(RouteKernel k) {
    switch (k) {
    case RouteKernel::Scalar:
        return "scalar";
    case RouteKernel::Sse2:
        return "sse2";
    case RouteKernel::Avx2:
        return "avx2";
    }
    return "?";
}

// The precondition written out plainly, as the reference for the kernels' block checks.
bool PlainPrecondition(const DistanceMatrix& m, int start, int n) {
    if (m[start][start] != 0) {
        return false;
    }
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            if (m[a][b] < 0) {
                return false;
            }
        }
    }
    return true;
}

// Kinds of length that each aim at one way of going wrong.
enum class Lengths {
    Ties,       // 0..2: many equal labels and equal routes
    Zeros,      // half of them 0: nodes reached at the label of the node before
    NearNoLink, // 997..1000 and halves of 998 and 999: sums that land on 998, 999 and 1000
    Long,       // around halves of 32767 and up to it: labels at the edge of 16 bits
    Wide,       // anything 0..32767
    Everyday,   // 1..98, like the benchmark
};

std::int16_t DrawLength(std::mt19937& rng, Lengths kind) {
    auto pick = [&rng](std::initializer_list<int> values) {
        std::uniform_int_distribution<std::size_t> at(0, values.size() - 1);
        return static_cast<std::int16_t>(*(values.begin() + at(rng)));
    };
    auto uniform = [&rng](int low, int high) {
        return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(rng));
    };
    switch (kind) {
    case Lengths::Ties:
        return uniform(0, 2);
    case Lengths::Zeros:
        return std::bernoulli_distribution(0.5)(rng) ? std::int16_t{0} : uniform(1, 5);
    case Lengths::NearNoLink:
        return pick({1, 2, 498, 499, 500, 501, 997, 998, 999, 1000});
    case Lengths::Long:
        return pick({0, 1, 5000, 10000, 10922, 16383, 16384, 22768, 32766, 32767});
    case Lengths::Wide:
        return uniform(0, 32767);
    case Lengths::Everyday:
        return uniform(1, 98);
    }
    return 0;
}

// Node counts at the edges of every kernel's lanes weigh as much as all the others.
int DrawNodeCount(std::mt19937& rng) {
    static const std::vector<int> edges = {1,  2,  3,  7,  8,  9,  12, 13, 15, 16, 17, 24, 25,
                                           31, 32, 33, 47, 48, 49, 63, 64, 65, 66, 69, 70};
    if (std::bernoulli_distribution(0.5)(rng)) {
        return edges[std::uniform_int_distribution<std::size_t>(0, edges.size() - 1)(rng)];
    }
    return std::uniform_int_distribution<int>(1, MaxNodes)(rng);
}

struct DrawnNetwork {
    DistanceMatrix matrix;
    int n = 0;
};

DrawnNetwork DrawNetwork(std::mt19937& rng) {
    DrawnNetwork net;
    net.n = DrawNodeCount(rng);
    net.matrix = Network();
    DistanceMatrix& m = net.matrix;
    const Lengths kind = static_cast<Lengths>(std::uniform_int_distribution<int>(0, 5)(rng));
    const double density =
        std::array{0.02, 0.1, 0.3, 0.7, 1.0}[std::uniform_int_distribution<int>(0, 4)(rng)];
    std::bernoulli_distribution linked(density);
    const bool symmetric = std::bernoulli_distribution(0.3)(rng);
    for (int a = 1; a <= net.n; ++a) {
        for (int b = symmetric ? a + 1 : 1; b <= net.n; ++b) {
            if (a != b && linked(rng)) {
                m[a][b] = DrawLength(rng, kind);
                if (symmetric) {
                    m[b][a] = m[a][b];
                }
            }
        }
    }
    std::uniform_int_distribution<int> node(1, net.n);
    // Loops of 0 or more on nodes other than the start change nothing and keep the fast path.
    if (std::bernoulli_distribution(0.2)(rng)) {
        const int loop = node(rng);
        m[loop][loop] = DrawLength(rng, Lengths::Wide);
    }
    // Anything at all outside the block, row and column 0 included, must not be seen.
    if (std::bernoulli_distribution(0.3)(rng)) {
        std::uniform_int_distribution<int> any(-32768, 32767);
        for (int a = 0; a <= MaxNodes; ++a) {
            for (int b = 0; b <= MaxNodes; ++b) {
                if (a == 0 || b == 0 || a > net.n || b > net.n) {
                    m[a][b] = static_cast<std::int16_t>(any(rng));
                }
            }
        }
    }
    // Just failing the precondition: one negative cell, often on the block's last row or column.
    if (std::bernoulli_distribution(0.2)(rng)) {
        int a = node(rng), b = node(rng);
        if (std::bernoulli_distribution(0.5)(rng)) {
            (std::bernoulli_distribution(0.5)(rng) ? a : b) = net.n;
        }
        m[a][b] = std::array<std::int16_t, 3>{
            -1, -1000, -32768}[std::uniform_int_distribution<int>(0, 2)(rng)];
    }
    return net;
}

// The longest route from the start to any node it reaches, as the reference search finds them.
std::int32_t LongestRouteFrom(const DistanceMatrix& m, NodeNumber start, std::uint8_t n) {
    std::int32_t longest = 0;
    for (int i = 1; i <= n; ++i) {
        PathRecord r;
        ReferenceShortestRoute(m, r, start, static_cast<NodeNumber>(i), n);
        if (!NotConnected(m, r)) {
            longest = std::max(longest, RouteLength(m, r));
        }
    }
    return longest;
}

// At least 100,000 queries on networks of every kind: each answered by the reference search, by
// ShortestRoute, and, where the precondition holds, by every kernel, and all records must agree.
// A kernel that does not decide leaves the record untouched, and does so only where some route
// from the start is longer than its 16-bit labels select (32766).
TEST(FastRoute, AgreesWithTheReferenceSearchRecordForRecord) {
    std::mt19937 rng(6);
    const std::vector<RouteKernel> kernels = AvailableKernels();
    int queries = 0, fastQueries = 0, fallbackQueries = 0, handedOver = 0, longDecided = 0;
    while (queries < 100000) {
        const DrawnNetwork net = DrawNetwork(rng);
        const auto n = static_cast<std::uint8_t>(net.n);
        std::uniform_int_distribution<int> node(1, net.n);
        for (int q = 0; q < 8; ++q, ++queries) {
            const auto start = static_cast<NodeNumber>(node(rng));
            // One query in eight goes from a node to itself.
            const auto target = q == 0 ? start : static_cast<NodeNumber>(node(rng));
            DistanceMatrix m = net.matrix;
            // Now and then the start's own cell is the only thing that fails the precondition.
            if (q == 7 && std::bernoulli_distribution(0.3)(rng)) {
                m[start][start] = 1;
            }
            SCOPED_TRACE("query " + std::to_string(queries) + ": n=" + std::to_string(net.n) +
                         " start=" + std::to_string(start) + " target=" + std::to_string(target));

            PathRecord expected;
            ReferenceShortestRoute(m, expected, start, target, n);
            PathRecord viaEntry;
            ShortestRoute(m, viaEntry, start, target, n);
            ASSERT_TRUE(SameRecord(expected, viaEntry)) << "ShortestRoute";

            const bool applies = PlainPrecondition(m, start, net.n);
            for (const RouteKernel k : kernels) {
                ASSERT_EQ(FastRouteApplies(k, m, start, target, n), applies) << KernelName(k);
                if (!applies) {
                    continue;
                }
                PathRecord fast;
                fast.Count = 99; // stale contents must all be overwritten, or all kept
                fast.Nodes.fill(77);
                const PathRecord stale = fast;
                if (FastShortestRoute(k, m, fast, start, target, n)) {
                    ASSERT_TRUE(SameRecord(expected, fast)) << KernelName(k);
                    longDecided += k != RouteKernel::Scalar && !NotConnected(m, expected) &&
                                   RouteLength(m, expected) > 998;
                } else {
                    ASSERT_EQ(fast, stale) << KernelName(k);
                    ASSERT_NE(k, RouteKernel::Scalar);
                    ASSERT_GT(LongestRouteFrom(m, start, n), 32766) << KernelName(k);
                    ++handedOver;
                }
            }
            ++(applies ? fastQueries : fallbackQueries);
        }
    }
    // Both paths must have had a real share of the queries, and the kernels met routes on both
    // sides of their limit.
    EXPECT_GT(fastQueries, queries / 2);
    EXPECT_GT(fallbackQueries, queries / 20);
    EXPECT_GT(handedOver, 500);
    EXPECT_GT(longDecided, 5000);
}

// The edge of the vector kernels' labels: every route up to 32767 is decided, with the tie rule
// kept at the edge; a longer one, or a target out of reach beyond a node at the edge, is left to
// the reference search. The scalar kernel decides all of them.
TEST(FastRoute, DecidesEveryRouteUpTo32767) {
    const struct {
        const char* what;
        std::vector<Link> links;
        int target;
        bool vectorsDecide;
    } cases[] = {
        {"route of 32766", {{1, 2, 16383}, {2, 3, 16383}}, 3, true},
        {"route of 32767", {{1, 2, 16384}, {2, 3, 16383}}, 3, true},
        {"direct connection of 32767", {{1, 2, 32767}}, 2, true},
        {"direct connection of 32767 against an equal detour",
         {{1, 2, 32767}, {1, 3, 0}, {3, 2, 32767}},
         2,
         true},
        {"route of 32768", {{1, 2, 16384}, {2, 3, 16384}}, 3, false},
        {"route of 32767 ending in a connection of 0", {{1, 2, 32767}, {2, 3, 0}}, 3, false},
        {"target out of reach beyond a node at 32767", {{1, 2, 32767}, {2, 3, 1}}, 4, false},
        {"target out of reach, every other route short", {{1, 2, 16000}, {2, 3, 16000}}, 4, true},
    };
    for (const auto& c : cases) {
        const DistanceMatrix m = Network(c.links);
        PathRecord expected;
        ReferenceShortestRoute(m, expected, 1, static_cast<NodeNumber>(c.target), 4);
        PathRecord viaEntry;
        ShortestRoute(m, viaEntry, 1, static_cast<NodeNumber>(c.target), 4);
        EXPECT_TRUE(SameRecord(expected, viaEntry)) << c.what;
        for (const RouteKernel k : AvailableKernels()) {
            PathRecord fast;
            const bool decided =
                FastShortestRoute(k, m, fast, 1, static_cast<NodeNumber>(c.target), 4);
            EXPECT_EQ(decided, c.vectorsDecide || k == RouteKernel::Scalar)
                << c.what << " (" << KernelName(k) << ")";
            if (decided) {
                EXPECT_TRUE(SameRecord(expected, fast)) << c.what << " (" << KernelName(k) << ")";
            }
        }
    }
}

// Long routes are where a wrong predecessor shows: a chain 1 -> 2 -> ... -> n of length 1 with
// every shortcut exactly as long as the chain, so the first route found must stay.
TEST(FastRoute, KeepsTheFirstOfEqualRoutesOnLongChains) {
    for (const int n : {13, 33, 65, 70}) {
        DistanceMatrix m = Network();
        for (int a = 1; a < n; ++a) {
            for (int b = a + 1; b <= n; ++b) {
                m[a][b] = static_cast<std::int16_t>(b - a);
            }
        }
        for (const RouteKernel k : AvailableKernels()) {
            PathRecord expected, fast;
            ReferenceShortestRoute(m, expected, 1, static_cast<NodeNumber>(n),
                                   static_cast<std::uint8_t>(n));
            ASSERT_TRUE(FastShortestRoute(k, m, fast, 1, static_cast<NodeNumber>(n),
                                          static_cast<std::uint8_t>(n)));
            EXPECT_TRUE(SameRecord(expected, fast)) << KernelName(k) << " n=" << n;
            // The direct connection is found first and is as long as any other route.
            EXPECT_EQ(fast.Count, 2) << KernelName(k);
            EXPECT_EQ(fast.Total, n - 1) << KernelName(k);
        }
        // Without the shortcuts the route is the whole chain, one entry per node.
        for (int a = 1; a < n; ++a) {
            for (int b = a + 2; b <= n; ++b) {
                m[a][b] = NoLink;
            }
        }
        for (const RouteKernel k : AvailableKernels()) {
            PathRecord fast;
            ASSERT_TRUE(FastShortestRoute(k, m, fast, 1, static_cast<NodeNumber>(n),
                                          static_cast<std::uint8_t>(n)));
            ASSERT_EQ(fast.Count, n) << KernelName(k);
            for (int i = 1; i <= n; ++i) {
                EXPECT_EQ(fast.Nodes[i], i) << KernelName(k);
            }
            EXPECT_EQ(fast.Total, n - 1) << KernelName(k);
        }
    }
}

TEST(FastRoute, AppliesOnlyWhereASettledNodeIsFinal) {
    const struct {
        const char* what;
        int row, column;
        std::int16_t value;
        int start, target, n;
        bool applies;
    } cases[] = {
        {"reset network", 1, 1, 0, 1, 9, 9, true},
        {"lengths of 999 and above", 2, 3, 32767, 1, 9, 9, true},
        {"a loop on another node", 4, 4, 5, 1, 9, 9, true},
        {"a loop on the start", 1, 1, 1, 1, 9, 9, false},
        {"one negative cell in the block", 9, 9, -1, 1, 9, 9, false},
        {"one negative cell on the last column", 3, 70, -1, 1, 2, 70, false},
        {"one negative cell on the last row", 70, 5, -32768, 1, 2, 70, false},
        {"a negative cell just outside the block", 9, 10, -1, 1, 9, 9, true},
        {"a negative cell in row 0", 0, 5, -1, 1, 9, 9, true},
        {"a negative cell in column 0", 5, 0, -1, 1, 9, 70, true},
        {"no nodes", 1, 1, 0, 1, 1, 0, false},
        {"more than 70 nodes", 1, 1, 0, 1, 2, 71, false},
        {"start 0", 1, 1, 0, 0, 2, 9, false},
        {"target past the last node", 1, 1, 0, 1, 10, 9, false},
    };
    for (const auto& c : cases) {
        DistanceMatrix m = Network();
        m[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)] = c.value;
        const auto start = static_cast<NodeNumber>(c.start);
        const auto target = static_cast<NodeNumber>(c.target);
        const auto n = static_cast<std::uint8_t>(c.n);
        EXPECT_EQ(FastRouteApplies(ChosenRouteKernel(), m, start, target, n), c.applies) << c.what;
        for (const RouteKernel k : AvailableKernels()) {
            EXPECT_EQ(FastRouteApplies(k, m, start, target, n), c.applies)
                << c.what << " (" << KernelName(k) << ")";
        }
    }
}

} // namespace
