// The network model's operations: the reset both programs use, and the two readings of a route
// record (its length, and whether it says "not connected").
#include "networks.h"
#include "shortpath/network.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

DistanceMatrix Filled(std::int16_t value) {
    DistanceMatrix m;
    for (auto& row : m.Rows) {
        row.fill(value);
    }
    return m;
}

TEST(ResetBlock, ResetsRowsAndColumnsOneToNAndKeepsTheRest) {
    for (const int n : {0, 1, 3, 69, 70, 71, 255}) {
        DistanceMatrix m = Filled(5);
        ResetBlock(m, static_cast<std::uint8_t>(n));
        const int block = n < MaxNodes ? n : MaxNodes;
        for (int a = 0; a <= MaxNodes; ++a) {
            for (int b = 0; b <= MaxNodes; ++b) {
                const bool inside = a >= 1 && b >= 1 && a <= block && b <= block;
                const std::int16_t expected = !inside ? 5 : a == b ? 0 : NoLink;
                ASSERT_EQ(m[a][b], expected) << "n=" << n << " cell " << a << "," << b;
            }
        }
    }
}

PathRecord Record(std::initializer_list<int> nodes, std::int16_t total, bool outOfRange = false) {
    PathRecord r;
    r.Count = static_cast<std::uint8_t>(nodes.size());
    int k = 1;
    for (const int node : nodes) {
        r.Nodes[static_cast<std::size_t>(k++)] = static_cast<NodeNumber>(node);
    }
    r.Total = total;
    r.TotalOutOfRange = outOfRange;
    return r;
}

TEST(NotConnected, OnlyTheNoRouteRecordOverAMissingConnection) {
    DistanceMatrix m = Network({{2, 3, 500}, {3, 4, 499}});
    m[2][2] = NoLink;
    const struct {
        const char* what;
        PathRecord route;
        bool notConnected;
    } cases[] = {
        {"[1, 3] with Total 999 over no connection", Record({1, 3}, 999), true},
        {"[2, 2] with Total 999 over a diagonal of 999", Record({2, 2}, 999), true},
        {"a route of 999 over two connections", Record({2, 3, 4}, 999), false},
        {"a route of 0 from a node to itself", Record({1, 1}, 0), false},
        {"[2, 3] with Total 999 over a connection of 500", Record({2, 3}, 999), false},
        {"three entries with Total 999", Record({1, 5, 3}, 999), false},
        {"node numbers past the matrix", Record({255, 200}, 999), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NotConnected(m, c.route), c.notConnected) << c.what;
    }
}

TEST(RouteLength, IsTotalUnlessOutOfRangeThenTheExactSumOfTheLegs) {
    const DistanceMatrix m = Network({{1, 2, 20000}, {2, 3, 20000}, {3, 4, -7}});
    EXPECT_EQ(RouteLength(m, Record({1, 2}, 20000)), 20000);
    EXPECT_EQ(RouteLength(m, Record({1, 2, 3}, -25536, true)), 40000);
    EXPECT_EQ(RouteLength(m, Record({1, 2, 3, 4}, -25543, true)), 39993);
    // Only what lies inside the tables is read: entries past 70, node numbers past 70.
    // Only what lies inside the tables is read: entries up to 70 (those past the route hold 0 here,
    // and row and column 0 hold 0), and no leg with a node number past 70.
    PathRecord wild = Record({1, 2, 3}, 0, true);
    wild.Count = 255;
    EXPECT_EQ(RouteLength(m, wild), 40000);
    EXPECT_EQ(RouteLength(m, Record({1, 200, 3}, 0, true)), 0);
}

} // namespace
