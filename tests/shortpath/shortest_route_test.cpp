// The search through its public entry and its reference: the worked cases, the edges of its
// arguments, Floyd-Warshall with the tie rules as an independent oracle, and hostile matrices.
#include "networks.h"
#include "shortpath/reference_search.h"
#include "shortpath/shortest_route.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<Link> Both(std::vector<Link> links) {
    const std::size_t n = links.size();
    for (std::size_t k = 0; k < n; ++k) {
        links.push_back({links[k].to, links[k].from, links[k].length});
    }
    return links;
}

const std::vector<Link> SampleLinks = {{1, 2, 6}, {1, 3, 4},  {1, 5, 4}, {2, 5, 16},
                                       {5, 6, 4}, {6, 8, 17}, {8, 9, 3}};

PathRecord Search(const DistanceMatrix& m, int start, int target, int n) {
    PathRecord r;
    ShortestRoute(m, r, static_cast<NodeNumber>(start), static_cast<NodeNumber>(target),
                  static_cast<std::uint8_t>(n));
    return r;
}

PathRecord Reference(const DistanceMatrix& m, int start, int target, int n) {
    PathRecord r;
    ReferenceShortestRoute(m, r, static_cast<NodeNumber>(start), static_cast<NodeNumber>(target),
                           static_cast<std::uint8_t>(n));
    return r;
}

// The record form of a route of the given exact length: Total wrapped to 16 bits, marked when
// the length does not fit.
PathRecord RouteRecord(const std::vector<int>& nodes, std::int64_t length) {
    PathRecord r;
    r.Count = static_cast<std::uint8_t>(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        r.Nodes[k + 1] = static_cast<NodeNumber>(nodes[k]);
    }
    r.Total = static_cast<std::int16_t>(static_cast<std::uint16_t>(length & 0xFFFF));
    r.TotalOutOfRange = length < std::numeric_limits<std::int16_t>::min() ||
                        length > std::numeric_limits<std::int16_t>::max();
    return r;
}

constexpr std::nullopt_t NoRoute = std::nullopt;

struct WorkedCase {
    std::string name;
    std::vector<Link> links;
    int nodeCount, start, target;
    std::vector<int> route;
    std::optional<int> length; // NoRoute: the not-connected record [start, target], Total 999
};

void PrintTo(const WorkedCase& c, std::ostream* out) {
    *out << c.name;
}

class WorkedCases : public testing::TestWithParam<WorkedCase> {};

// Through the public entry (the fast path wherever it applies) and through the reference search:
// the whole record, what RouteLength shows, and whether the record reads as not connected.
TEST_P(WorkedCases, GiveTheRouteAndItsLength) {
    const WorkedCase& c = GetParam();
    const DistanceMatrix m = Network(c.links);
    const PathRecord expected = RouteRecord(c.route, c.length.value_or(NoLink));
    for (const PathRecord& r : {Search(m, c.start, c.target, c.nodeCount),
                                Reference(m, c.start, c.target, c.nodeCount)}) {
        EXPECT_TRUE(SameRecord(expected, r));
        EXPECT_EQ(RouteLength(m, r), c.length.value_or(NoLink));
        EXPECT_EQ(NotConnected(m, r), !c.length.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkedCases,
    testing::Values(
        WorkedCase{"SampleOneToNine", SampleLinks, 9, 1, 9, {1, 5, 6, 8, 9}, 28},
        WorkedCase{"SampleTwoToNine", SampleLinks, 9, 2, 9, {2, 5, 6, 8, 9}, 40},
        WorkedCase{"SampleDirectBeatsLongerDetour", SampleLinks, 9, 1, 5, {1, 5}, 4},
        WorkedCase{"SampleOneWayOnly", SampleLinks, 9, 9, 1, {9, 1}, NoRoute},
        WorkedCase{"SampleNodeWithoutConnections", SampleLinks, 9, 1, 4, {1, 4}, NoRoute},
        WorkedCase{"SampleNodeToItself", SampleLinks, 9, 3, 3, {3, 3}, 0},
        WorkedCase{"SampleBothWays", Both(SampleLinks), 9, 9, 1, {9, 8, 6, 5, 1}, 28},
        WorkedCase{"SingleTypedConnection", {{1, 2, 6}}, 2, 1, 2, {1, 2}, 6},
        WorkedCase{"SingleTypedConnectionBackwards", {{1, 2, 6}}, 2, 2, 1, {2, 1}, NoRoute},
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
        WorkedCase{"ZeroTotalBetweenTwoNodes", {{1, 2, 0}}, 2, 1, 2, {1, 2}, 0},
        WorkedCase{"RouteOf998", {{1, 2, 500}, {2, 3, 498}}, 3, 1, 3, {1, 2, 3}, 998},
        // Sound results where the search once treated a missing connection as a length of 999
        // and stopped selecting at 9999:
        WorkedCase{
            "RouteOfExactly999IsARoute", {{1, 2, 500}, {2, 3, 499}}, 3, 1, 3, {1, 2, 3}, 999},
        WorkedCase{
            "TwoLegsOf600AreARouteOf1200", {{1, 2, 600}, {2, 3, 600}}, 3, 1, 3, {1, 2, 3}, 1200},
        WorkedCase{"LongDirectConnectionIsTheRoute", {{1, 3, 2000}}, 3, 1, 3, {1, 3}, 2000},
        WorkedCase{"DirectConnectionOf10000", {{1, 2, 10000}}, 2, 1, 2, {1, 2}, 10000},
        WorkedCase{
            "RouteGoesOnPastALabelOf10000", {{1, 2, 10000}, {2, 3, 1}}, 3, 1, 3, {1, 2, 3}, 10001},
        WorkedCase{"OneNode", {}, 1, 1, 1, {1, 1}, 0},
        WorkedCase{"TypedThousandIsARoute", {{1, 2, 1000}}, 2, 1, 2, {1, 2}, 1000},
        WorkedCase{"DiagonalOf999IsNoConnection", {{3, 3, 999}}, 3, 3, 3, {3, 3}, NoRoute},
        // The limit of Total: 32767 fits, more is marked out of range and RouteLength is exact.
        WorkedCase{"RouteOf32767Fits", {{1, 2, 16384}, {2, 3, 16383}}, 3, 1, 3, {1, 2, 3}, 32767},
        WorkedCase{
            "RouteOf32768IsOutOfRange", {{1, 2, 16384}, {2, 3, 16384}}, 3, 1, 3, {1, 2, 3}, 32768},
        WorkedCase{
            "RouteOf40000IsOutOfRange", {{1, 2, 20000}, {2, 3, 20000}}, 3, 1, 3, {1, 2, 3}, 40000},
        WorkedCase{"LongestRouteOfAll",
                   [] {
                       std::vector<Link> chain;
                       for (int k = 1; k < MaxNodes; ++k) {
                           chain.push_back({k, k + 1, 32767});
                       }
                       return chain;
                   }(),
                   70, 1, 70,
                   [] {
                       std::vector<int> all;
                       for (int k = 1; k <= MaxNodes; ++k) {
                           all.push_back(k);
                       }
                       return all;
                   }(),
                   69 * 32767}),
    [](const testing::TestParamInfo<WorkedCase>& p) { return p.param.name; });

TEST(ShortestRoute, NoNodesLeavesTheRecordExactlyAsItWas) {
    PathRecord r;
    r.Count = 3;
    r.Nodes = {0, 7, 8, 9, 42};
    r.Total = -5;
    r.TotalOutOfRange = true;
    const PathRecord before = r;
    ShortestRoute(Network(SampleLinks), r, 1, 9, 0);
    EXPECT_EQ(r, before);
    ReferenceShortestRoute(Network(SampleLinks), r, 1, 9, 0);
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
        for (const PathRecord& r :
             {Search(m, c.start, c.target, c.n), Reference(m, c.start, c.target, c.n)}) {
            EXPECT_EQ(RouteNodes(r), (std::vector<int>{c.start, c.target}))
                << c.start << " " << c.target << " " << c.n;
            EXPECT_EQ(r.Total, NoLink);
            EXPECT_FALSE(r.TotalOutOfRange);
        }
    }
}

// ---- Floyd-Warshall and the tie rules as an independent oracle

constexpr std::int64_t Far = std::numeric_limits<std::int64_t>::max() / 4;

// Shortest lengths over the connections that exist (NoLink is none), 0 from a node to itself.
std::vector<std::vector<std::int64_t>> AllDistances(const DistanceMatrix& m, int n) {
    std::vector<std::vector<std::int64_t>> d(n + 1, std::vector<std::int64_t>(n + 1, Far));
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

// The record the tie rules call for, from the distances alone (lengths of 0 or more):
// nodes are settled in order of distance; among equal distances the lowest number goes first
// among those whose label already holds that distance, which a zero-length connection from a
// node settled just before can give. A node's route is that of the first settled node that
// reaches it at its distance, plus the node (the start's own row counts as settled first).
PathRecord Expected(const DistanceMatrix& m, int n, int s, int t,
                    const std::vector<std::vector<std::int64_t>>& d) {
    if (s == t) {
        return RouteRecord({s, s}, m[s][s]);
    }
    if (d[s][t] == Far) {
        return RouteRecord({s, t}, NoLink);
    }
    const std::vector<std::int64_t>& dist = d[s];
    auto reaches = [&](int u, int v) { return m[u][v] != NoLink && dist[u] + m[u][v] == dist[v]; };
    std::vector<int> order{s};
    std::vector<int> position(n + 1, -1);
    position[s] = 0;
    std::set<std::int64_t> distances;
    for (int v = 1; v <= n; ++v) {
        if (v != s && dist[v] != Far) {
            distances.insert(dist[v]);
        }
    }
    for (const std::int64_t at : distances) {
        std::set<int> ready;
        for (int v = 1; v <= n; ++v) {
            if (v != s && dist[v] == at) {
                for (int u : order) {
                    if (reaches(u, v)) {
                        ready.insert(v);
                    }
                }
            }
        }
        while (!ready.empty()) {
            const int v = *ready.begin();
            ready.erase(ready.begin());
            position[v] = static_cast<int>(order.size());
            order.push_back(v);
            for (int w = 1; w <= n; ++w) {
                if (position[w] < 0 && w != s && dist[w] == at && reaches(v, w)) {
                    ready.insert(w);
                }
            }
        }
    }
    std::vector<int> backwards{t};
    for (int v = t; v != s;) {
        int first = -1;
        for (int u = 1; u <= n; ++u) {
            if (u != v && position[u] >= 0 && position[u] < position[v] && reaches(u, v) &&
                (first < 0 || position[u] < position[first])) {
                first = u;
            }
        }
        EXPECT_GE(first, 1) << "no node settled before " << v << " reaches it";
        if (first < 1) {
            break;
        }
        backwards.push_back(first);
        v = first;
    }
    std::reverse(backwards.begin(), backwards.end());
    return RouteRecord(backwards, dist[t]);
}

// Every kind of network: many ties and zero-length connections, everyday lengths, lengths near
// 999, and lengths of thousands whose routes leave the range of Total.
TEST(ShortestRoute, MatchesFloydWarshallAndTheTieRulesOnRandomNetworks) {
    std::mt19937 rng(20261222);
    struct Kind {
        int low, high;
    };
    const Kind kinds[] = {{0, 2}, {1, 9}, {0, 998}, {400, 1200}, {1, 32767}};
    int queries = 0, outOfRange = 0, longerThan998 = 0, unreached = 0;
    for (int n = 1; n <= MaxNodes; ++n) {
        for (const double density : {0.05, 0.2, 0.5, 1.0}) {
            const Kind kind = kinds[(n + static_cast<int>(density * 20)) % 5];
            std::bernoulli_distribution linked(density);
            std::uniform_int_distribution<int> length(kind.low, kind.high);
            const bool symmetric = n % 3 == 0;
            DistanceMatrix m = Network();
            for (int a = 1; a <= n; ++a) {
                for (int b = symmetric ? a + 1 : 1; b <= n; ++b) {
                    if (a != b && linked(rng)) {
                        m[a][b] = static_cast<std::int16_t>(length(rng));
                        if (symmetric) {
                            m[b][a] = m[a][b];
                        }
                    }
                }
            }
            const auto d = AllDistances(m, n);
            std::uniform_int_distribution<int> node(1, n);
            for (int q = 0; q < 12; ++q, ++queries) {
                const int s = node(rng), t = node(rng);
                SCOPED_TRACE("n=" + std::to_string(n) + " s=" + std::to_string(s) +
                             " t=" + std::to_string(t));
                const PathRecord expected = Expected(m, n, s, t, d);
                const PathRecord r = Search(m, s, t, n);
                ASSERT_TRUE(SameRecord(expected, r)) << "ShortestRoute";
                ASSERT_TRUE(SameRecord(expected, Reference(m, s, t, n))) << "reference";
                EXPECT_EQ(NotConnected(m, r), d[s][t] == Far);
                if (d[s][t] != Far) {
                    EXPECT_EQ(RouteLength(m, r), d[s][t]);
                }
                outOfRange += r.TotalOutOfRange;
                longerThan998 += d[s][t] != Far && d[s][t] > 998;
                unreached += d[s][t] == Far;
            }
        }
    }
    EXPECT_EQ(queries, 70 * 4 * 12);
    // Each kind of answer had its share.
    EXPECT_GT(outOfRange, 50);
    EXPECT_GT(longerThan998, 500);
    EXPECT_GT(unreached, 300);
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
                std::int64_t exact = 0;
                for (int k = 2; k <= r.Count; ++k) {
                    const std::int16_t leg = m[r.Nodes[k - 1]][r.Nodes[k]];
                    sum = static_cast<std::int16_t>(sum + leg);
                    exact += leg;
                }
                EXPECT_EQ(sum, r.Total);
                if (!NotConnected(m, r)) {
                    EXPECT_EQ(RouteLength(m, r), exact);
                }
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
    EXPECT_FALSE(r.TotalOutOfRange);
}

// Negative lengths whose exact sum leaves the range of Total: marked, and RouteLength is exact.
TEST(ShortestRoute, NegativeRoutesBelowTheRangeOfTotalAreMarked) {
    const DistanceMatrix m = Network({{1, 2, -20000}, {2, 3, -20000}});
    const PathRecord r = Search(m, 1, 3, 3);
    EXPECT_EQ(RouteNodes(r), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(r.TotalOutOfRange);
    EXPECT_EQ(r.Total, static_cast<std::int16_t>(-40000 + 65536));
    EXPECT_EQ(RouteLength(m, r), -40000);
}

} // namespace
