// The search against the form it had before a missing connection stopped counting as a length of
// 999: that form, kept here only as an oracle, gave the right record wherever its lengths were
// 0..998 and its total below 999, and there the search must give exactly the same record. Where
// it reported no route, a route the search finds is at least 999 long.
#include "networks.h"
#include "shortpath/reference_search.h"
#include "shortpath/shortest_route.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// The former search: labels start at the start row's cells, NoLink included; exactly n rounds
// select the open node with the lowest label below 9999 (the lowest number among equals) and
// relax every node over every cell, NoLink included; the target's route is copied out after
// every round.
void FormerSearch(const DistanceMatrix& m, PathRecord& route, int start, int target, int n) {
    constexpr std::int32_t Ceiling = 9999;
    std::array<std::int32_t, MaxNodes + 1> label{};
    std::array<bool, MaxNodes + 1> settled{};
    std::array<PathRecord, MaxNodes + 1> best{};
    for (int i = 1; i <= n; ++i) {
        label[i] = m[start][i];
        best[i].Count = 2;
        best[i].Nodes[1] = static_cast<NodeNumber>(start);
        best[i].Nodes[2] = static_cast<NodeNumber>(i);
        best[i].Total = m[start][i];
    }
    settled[start] = true;
    for (int round = 0; round < n; ++round) {
        std::int32_t lowest = Ceiling;
        int c = 0;
        for (int i = 1; i <= n; ++i) {
            if (label[i] < lowest && !settled[i]) {
                lowest = label[i];
                c = i;
            }
        }
        if (c != 0) {
            for (int i = 1; i <= n; ++i) {
                const std::int32_t candidate = label[c] + m[c][i];
                if (candidate < label[i] && best[c].Count < MaxNodes) {
                    label[i] = candidate;
                    PathRecord grown = best[c];
                    grown.Count = static_cast<std::uint8_t>(grown.Count + 1);
                    grown.Nodes[grown.Count] = static_cast<NodeNumber>(i);
                    grown.Total = static_cast<std::int16_t>(grown.Total + m[c][i]);
                    best[i] = grown;
                }
            }
        }
        route = best[target];
        if (c != 0) {
            settled[c] = true;
        }
    }
}

// Networks of lengths 0..998 (999 is no connection) of every size and density, with many ties,
// zero-length connections, sums that land on 998, 999 and 1000, one-way and both ways, and now
// and then loops on the diagonal.
DistanceMatrix DrawNetwork(std::mt19937& rng, int n) {
    DistanceMatrix m = Network();
    const double density =
        std::array{0.03, 0.1, 0.3, 0.6, 1.0}[std::uniform_int_distribution<int>(0, 4)(rng)];
    const int kind = std::uniform_int_distribution<int>(0, 3)(rng);
    auto length = [&rng, kind]() -> std::int16_t {
        switch (kind) {
        case 0:
            return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 2)(rng));
        case 1:
            return static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 98)(rng));
        case 2: {
            static constexpr std::int16_t nearTheEnd[] = {0,   1,   2,   332, 333,
                                                          498, 499, 500, 997, 998};
            return nearTheEnd[std::uniform_int_distribution<int>(0, 9)(rng)];
        }
        default:
            return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 998)(rng));
        }
    };
    std::bernoulli_distribution linked(density);
    const bool symmetric = std::bernoulli_distribution(0.3)(rng);
    for (int a = 1; a <= n; ++a) {
        for (int b = symmetric ? a + 1 : 1; b <= n; ++b) {
            if (a != b && linked(rng)) {
                m[a][b] = length();
                if (symmetric) {
                    m[b][a] = m[a][b];
                }
            }
        }
    }
    if (std::bernoulli_distribution(0.2)(rng)) {
        const int loop = std::uniform_int_distribution<int>(1, n)(rng);
        m[loop][loop] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 999)(rng));
    }
    return m;
}

TEST(FormerSearch, WhereItWasRightTheSearchGivesTheSameRecord) {
    std::mt19937 rng(11);
    int queries = 0, compared = 0, foundLonger = 0;
    while (queries < 100000) {
        const int n = std::uniform_int_distribution<int>(1, MaxNodes)(rng);
        const DistanceMatrix m = DrawNetwork(rng, n);
        std::uniform_int_distribution<int> node(1, n);
        for (int q = 0; q < 8; ++q, ++queries) {
            const int start = node(rng);
            const int target = q == 0 ? start : node(rng);
            SCOPED_TRACE("query " + std::to_string(queries) + ": n=" + std::to_string(n) +
                         " start=" + std::to_string(start) + " target=" + std::to_string(target));
            PathRecord former;
            FormerSearch(m, former, start, target, n);
            PathRecord now, reference;
            ShortestRoute(m, now, static_cast<NodeNumber>(start), static_cast<NodeNumber>(target),
                          static_cast<std::uint8_t>(n));
            ReferenceShortestRoute(m, reference, static_cast<NodeNumber>(start),
                                   static_cast<NodeNumber>(target), static_cast<std::uint8_t>(n));
            ASSERT_TRUE(SameRecord(reference, now));
            if (former.Total < NoLink) {
                ASSERT_TRUE(SameRecord(former, now));
                ++compared;
            } else if (!NotConnected(m, now)) {
                // The former search missed this route: it must be at least 999 long.
                ASSERT_GE(RouteLength(m, now), NoLink) << Describe(now);
                ++foundLonger;
            }
        }
    }
    EXPECT_GT(compared, 60000);
    EXPECT_GT(foundLonger, 1000);
}

} // namespace
