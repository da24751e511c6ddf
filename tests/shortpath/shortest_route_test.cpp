#include "shortpath/reference_search.h"
#include "shortpath/shortest_route.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Link {
    int from, to, length;
};

// A freshly reset network of n nodes (0 on the diagonal, NoLink elsewhere, all 70 x 70 cells)
// with the given one-way connections.
DistanceMatrix Network(const std::vector<Link>& links) {
    DistanceMatrix m;
    for (int a = 1; a <= MaxNodes; ++a) {
        for (int b = 1; b <= MaxNodes; ++b) {
            m[a][b] = a == b ? 0 : NoLink;
        }
    }
    for (const Link& l : links) {
        m[l.from][l.to] = static_cast<std::int16_t>(l.length);
    }
    return m;
}

std::vector<Link> Both(std::vector<Link> links) {
    const std::size_t n = links.size();
    for (std::size_t k = 0; k < n; ++k) {
        links.push_back({links[k].to, links[k].from, links[k].length});
    }
    return links;
}

const std::vector<Link> SampleLinks = {{1, 2, 6}, {1, 3, 4},  {1, 5, 4}, {2, 5, 16},
                                       {5, 6, 4}, {6, 8, 17}, {8, 9, 3}};

std::vector<int> RouteNodes(const PathRecord& r) {
    return std::vector<int>(r.Nodes.begin() + 1, r.Nodes.begin() + 1 + r.Count);
}

PathRecord Search(const DistanceMatrix& m, int start, int target, int n) {
    PathRecord r;
    ShortestRoute(m, r, static_cast<NodeNumber>(start), static_cast<NodeNumber>(target),
                  static_cast<std::uint8_t>(n));
    return r;
}

struct WorkedCase {
    std::string name;
    std::vector<Link> links;
    int nodeCount, start, target;
    std::vector<int> route;
    int total;
};

class WorkedCases : public testing::TestWithParam<WorkedCase> {};

// Through the public entry (the fast path wherever it applies) and through the reference search.
TEST_P(WorkedCases, GiveTheRouteAndTotal) {
    const WorkedCase& c = GetParam();
    const DistanceMatrix m = Network(c.links);
    const PathRecord r = Search(m, c.start, c.target, c.nodeCount);
    EXPECT_EQ(RouteNodes(r), c.route);
    EXPECT_EQ(r.Total, c.total);

    PathRecord reference;
    ReferenceShortestRoute(m, reference, static_cast<NodeNumber>(c.start),
                           static_cast<NodeNumber>(c.target),
                           static_cast<std::uint8_t>(c.nodeCount));
    EXPECT_EQ(RouteNodes(reference), c.route);
    EXPECT_EQ(reference.Total, c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkedCases,
    testing::Values(
        WorkedCase{"SampleOneToNine", SampleLinks, 9, 1, 9, {1, 5, 6, 8, 9}, 28},
        WorkedCase{"SampleTwoToNine", SampleLinks, 9, 2, 9, {2, 5, 6, 8, 9}, 40},
        WorkedCase{"SampleDirectBeatsLongerDetour", SampleLinks, 9, 1, 5, {1, 5}, 4},
        WorkedCase{"SampleOneWayOnly", SampleLinks, 9, 9, 1, {9, 1}, 999},
        WorkedCase{"SampleNodeWithoutConnections", SampleLinks, 9, 1, 4, {1, 4}, 999},
        WorkedCase{"SampleNodeToItself", SampleLinks, 9, 3, 3, {3, 3}, 0},
        WorkedCase{"SampleBothWays", Both(SampleLinks), 9, 9, 1, {9, 8, 6, 5, 1}, 28},
        WorkedCase{"SingleTypedConnection", {{1, 2, 6}}, 2, 1, 2, {1, 2}, 6},
        WorkedCase{"SingleTypedConnectionBackwards", {{1, 2, 6}}, 2, 2, 1, {2, 1}, 999},
        WorkedCase{"EqualLabelsLowerNumberSettledFirst",
                   {{1, 2, 1}, {1, 3, 1}, {2, 4, 1}, {3, 4, 1}},
                   4,
                   1,
                   4,
                   {1, 2, 4},
                   2},
        WorkedCase{
            "DirectAgainstEqualDetour", {{1, 3, 2}, {1, 2, 1}, {2, 3, 1}}, 3, 1, 3, {1, 3}, 2},
        WorkedCase{
            "ZeroLengthConnection", {{1, 4, 5}, {4, 3, 0}, {3, 5, 1}}, 5, 1, 5, {1, 4, 3, 5}, 6},
        WorkedCase{"ZeroLengthFirstLeg", {{1, 2, 0}, {2, 3, 4}}, 3, 1, 3, {1, 2, 3}, 4},
        WorkedCase{"LengthJustBelowThreshold", {{1, 2, 500}, {2, 3, 498}}, 3, 1, 3, {1, 2, 3}, 998},
        WorkedCase{
            "LengthAtThresholdReadsNotConnected", {{1, 2, 500}, {2, 3, 499}}, 3, 1, 3, {1, 3}, 999},
        WorkedCase{"OneNode", {}, 1, 1, 1, {1, 1}, 0},
        WorkedCase{"LabelAtCeilingNeverSelected", {{1, 2, 10000}}, 2, 1, 2, {1, 2}, 10000},
        WorkedCase{"LongDirectLosesToMissingLinks", {{1, 3, 2000}}, 3, 1, 3, {1, 2, 3}, 1998},
        WorkedCase{"TypedThousandIsARoute", {{1, 2, 1000}}, 2, 1, 2, {1, 2}, 1000}),
    [](const testing::TestParamInfo<WorkedCase>& p) { return p.param.name; });

TEST(ShortestRoute, NoNodesLeavesTheRecordExactlyAsItWas) {
    PathRecord r;
    r.Count = 3;
    r.Nodes = {0, 7, 8, 9, 42};
    r.Total = -5;
    const PathRecord before = r;
    ShortestRoute(Network(SampleLinks), r, 1, 9, 0);
    EXPECT_EQ(r, before);
}

TEST(ShortestRoute, ReadsOnlyTheNodeBlockAndChangesNothingElse) {
    DistanceMatrix m = Network(SampleLinks);
    // A shortcut outside the 9 x 9 block must not be seen.
    m[1][10] = 1;
    m[10][9] = 1;
    const DistanceMatrix before = m;
    const PathRecord r = Search(m, 1, 9, 9);
    EXPECT_EQ(RouteNodes(r), (std::vector<int>{1, 5, 6, 8, 9}));
    EXPECT_EQ(m.Rows, before.Rows);
}

// Arguments outside the conditions: nothing outside the tables is touched and the record
// reads as not connected.
TEST(ShortestRoute, ArgumentsOutsideTheConditionsGiveNotConnected) {
    const DistanceMatrix m = Network(SampleLinks);
    const struct {
        int start, target, n;
    } cases[] = {{0, 9, 9},  {1, 0, 9},       {10, 9, 9}, {1, 10, 9},
                 {1, 9, 71}, {255, 255, 255}, {1, 2, 200}};
    for (const auto& c : cases) {
        const PathRecord r = Search(m, c.start, c.target, c.n);
        EXPECT_EQ(RouteNodes(r), (std::vector<int>{c.start, c.target}))
            << c.start << " " << c.target << " " << c.n;
        EXPECT_EQ(r.Total, NoLink);
    }
}

// An independent reference: Floyd-Warshall over the same matrix.
std::vector<std::vector<int>> AllDistances(const DistanceMatrix& m, int n) {
    constexpr int Far = 1 << 28;
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(n + 1, Far));
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            if (a == b) {
                d[a][b] = 0;
            } else if (m[a][b] != NoLink) {
                d[a][b] = m[a][b];
            }
        }
    }
    for (int k = 1; k <= n; ++k) {
        for (int a = 1; a <= n; ++a) {
            for (int b = 1; b <= n; ++b) {
                d[a][b] = std::min(d[a][b], d[a][k] + d[k][b]);
            }
        }
    }
    return d;
}

TEST(ShortestRoute, MatchesFloydWarshallOnRandomNetworks) {
    std::mt19937 rng(20261222);
    int queries = 0;
    for (int n = 1; n <= MaxNodes; ++n) {
        for (const double density : {0.05, 0.2, 0.5, 1.0}) {
            std::bernoulli_distribution linked(density);
            // Small lengths make many ties; large ones make routes that reach 999.
            std::uniform_int_distribution<int> length(0, n % 2 == 0 ? 9 : 998);
            DistanceMatrix m = Network({});
            for (int a = 1; a <= n; ++a) {
                for (int b = 1; b <= n; ++b) {
                    if (a != b && linked(rng)) {
                        m[a][b] = static_cast<std::int16_t>(length(rng));
                    }
                }
            }
            const auto d = AllDistances(m, n);
            std::uniform_int_distribution<int> node(1, n);
            for (int q = 0; q < 6; ++q, ++queries) {
                const int s = node(rng), t = node(rng);
                const PathRecord r = Search(m, s, t, n);
                SCOPED_TRACE("n=" + std::to_string(n) + " s=" + std::to_string(s) +
                             " t=" + std::to_string(t));
                ASSERT_GE(r.Count, 2);
                ASSERT_LE(r.Count, std::max(n, 2));
                if (d[s][t] < NoLink) {
                    EXPECT_EQ(r.Total, d[s][t]);
                    EXPECT_EQ(r.Nodes[1], s);
                    EXPECT_EQ(r.Nodes[r.Count], t);
                    int sum = 0;
                    for (int k = 2; k <= r.Count; ++k) {
                        sum += m[r.Nodes[k - 1]][r.Nodes[k]];
                    }
                    EXPECT_EQ(sum, r.Total);
                    if (s != t) {
                        const std::set<int> distinct(r.Nodes.begin() + 1,
                                                     r.Nodes.begin() + 1 + r.Count);
                        EXPECT_EQ(distinct.size(), r.Count);
                    } else {
                        EXPECT_EQ(RouteNodes(r), (std::vector<int>{s, s}));
                    }
                } else {
                    EXPECT_EQ(RouteNodes(r), (std::vector<int>{s, t}));
                    EXPECT_EQ(r.Total, NoLink);
                }
            }
        }
    }
    EXPECT_EQ(queries, 70 * 4 * 6);
}

// Matrices that break every assumption: the search still finishes, keeps Count within 2..70,
// and every route starts at start and sums its legs to Total in 16 bits.
TEST(ShortestRoute, HostileMatricesStayInsideTheTables) {
    struct Hostile {
        std::string name;
        int n;
        std::int16_t fill;
        bool diagonalToo;
    };
    const Hostile cases[] = {
        {"EveryLengthMinusOne", 70, -1, true},
        {"EveryLengthMinusOneOffDiagonal", 70, -1, false},
        {"Most negative", 70, -32768, true},
        {"Most positive", 70, 32767, true},
        {"All NoLink with diagonal", 70, 999, true},
        {"All ten thousand", 12, 10000, false},
        {"Small negative network", 3, -7, true},
    };
    for (const Hostile& h : cases) {
        DistanceMatrix m;
        for (int a = 1; a <= MaxNodes; ++a) {
            for (int b = 1; b <= MaxNodes; ++b) {
                m[a][b] = (a == b && !h.diagonalToo) ? 0 : h.fill;
            }
        }
        for (int s = 1; s <= h.n; s += 23) {
            for (int t = 1; t <= h.n; t += 17) {
                const PathRecord r = Search(m, s, t, h.n);
                SCOPED_TRACE(h.name);
                ASSERT_GE(r.Count, 2);
                ASSERT_LE(r.Count, MaxNodes);
                EXPECT_EQ(r.Nodes[1], s);
                std::int16_t sum = 0;
                for (int k = 2; k <= r.Count; ++k) {
                    sum = static_cast<std::int16_t>(sum + m[r.Nodes[k - 1]][r.Nodes[k]]);
                }
                EXPECT_EQ(sum, r.Total);
            }
        }
    }
}

TEST(ShortestRoute, NegativeLengthsGrowTheRouteToSeventyEntriesAndNoFurther) {
    DistanceMatrix m;
    for (auto& row : m.Rows) {
        row.fill(-1);
    }
    const PathRecord r = Search(m, 1, 70, 70);
    EXPECT_EQ(r.Count, MaxNodes);
    EXPECT_EQ(r.Nodes[1], 1);
    EXPECT_EQ(r.Nodes[MaxNodes], 70);
    EXPECT_EQ(r.Total, -(MaxNodes - 1));
}

} // namespace
