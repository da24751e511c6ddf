// The trace of the search: on the sample network its table equals the one worked out by hand,
// and on 100,000 seeded queries its final record is ShortestRoute's, its last step's labels and
// predecessors agree with that record, and every step settles the open node it should.
#include "networks.h"
#include "shortpath/search_trace.h"
#include "shortpath/shortest_route.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<Link> SampleLinks = {{1, 2, 6}, {1, 3, 4},  {1, 5, 4}, {2, 5, 16},
                                       {5, 6, 4}, {6, 8, 17}, {8, 9, 3}};

// A step's labels, predecessors and improved nodes as text, "-" for none.
std::string Labels(const TraceStep& step, int n) {
    std::ostringstream out;
    for (int i = 1; i <= n; ++i) {
        out << (i > 1 ? " " : "");
        if (step.Label[i] == TraceNoLabel) {
            out << "-";
        } else {
            out << step.Label[i];
        }
    }
    return out.str();
}

std::string Predecessors(const TraceStep& step, int n) {
    std::ostringstream out;
    for (int i = 1; i <= n; ++i) {
        out << (i > 1 ? " " : "");
        if (step.Predecessor[i] == 0) {
            out << "-";
        } else {
            out << int{step.Predecessor[i]};
        }
    }
    return out.str();
}

std::string ImprovedNodes(const TraceStep& step, int n) {
    std::ostringstream out;
    for (int i = 1; i <= n; ++i) {
        if (step.Improved[i] != 0) {
            out << (out.tellp() > 0 ? " " : "") << i;
        }
    }
    return out.str();
}

TEST(SearchTrace, OfTheSampleFrom1To9IsTheTableWorkedOutByHand) {
    struct Row {
        int settled;
        const char* labels;       // nodes 1 to 9
        const char* predecessors; // nodes 1 to 9
        const char* improved;
    };
    // Node 3 goes before node 5 at the same label 4, the lower number first; nodes 4 and 7 are
    // never reached, so the last three rounds settle nothing and are not steps.
    const Row byHand[] = {
        {1, "0 6 4 - 4 - - - -", "- 1 1 - 1 - - - -", "1 2 3 5"},
        {3, "0 6 4 - 4 - - - -", "- 1 1 - 1 - - - -", ""},
        {5, "0 6 4 - 4 8 - - -", "- 1 1 - 1 5 - - -", "6"},
        {2, "0 6 4 - 4 8 - - -", "- 1 1 - 1 5 - - -", ""},
        {6, "0 6 4 - 4 8 - 25 -", "- 1 1 - 1 5 - 6 -", "8"},
        {8, "0 6 4 - 4 8 - 25 28", "- 1 1 - 1 5 - 6 8", "9"},
        {9, "0 6 4 - 4 8 - 25 28", "- 1 1 - 1 5 - 6 8", ""},
    };
    auto trace = std::make_unique<SearchTrace>();
    TraceSearch(Network(SampleLinks), 1, 9, 9, *trace);
    EXPECT_EQ(trace->NodeCount, 9);
    EXPECT_EQ(trace->Start, 1);
    EXPECT_EQ(trace->Target, 9);
    ASSERT_EQ(trace->StepCount, std::size(byHand));
    for (std::size_t k = 0; k < std::size(byHand); ++k) {
        const TraceStep& step = trace->Steps[k];
        SCOPED_TRACE("step " + std::to_string(k));
        EXPECT_EQ(step.Settled, byHand[k].settled);
        EXPECT_EQ(Labels(step, 9), byHand[k].labels);
        EXPECT_EQ(Predecessors(step, 9), byHand[k].predecessors);
        EXPECT_EQ(ImprovedNodes(step, 9), byHand[k].improved);
    }
    EXPECT_EQ(RouteNodes(trace->Route), (std::vector<int>{1, 5, 6, 8, 9}));
    EXPECT_EQ(trace->Route.Total, 28);
}

TEST(SearchTrace, RecordsNoStepWithoutNodesOrOutsideTheConditions) {
    auto trace = std::make_unique<SearchTrace>();
    trace->StepCount = 5;
    trace->Route.Count = 3;
    trace->Route.Total = -5;
    const PathRecord before = trace->Route;
    TraceSearch(Network(SampleLinks), 1, 9, 0, *trace);
    EXPECT_EQ(trace->StepCount, 0);
    EXPECT_EQ(trace->Route, before);
    TraceSearch(Network(SampleLinks), 1, 10, 9, *trace);
    EXPECT_EQ(trace->StepCount, 0);
    EXPECT_EQ(RouteNodes(trace->Route), (std::vector<int>{1, 10}));
    EXPECT_EQ(trace->Route.Total, NoLink);
}

// Networks of every kind: ties and zero lengths, everyday lengths, lengths in the thousands,
// missing connections, now and then loops and negative lengths.
DistanceMatrix DrawNetwork(std::mt19937& rng, int n) {
    DistanceMatrix m = Network();
    const double density =
        std::array{0.05, 0.2, 0.5, 1.0}[std::uniform_int_distribution<int>(0, 3)(rng)];
    const int high = std::array{2, 98, 998, 32767}[std::uniform_int_distribution<int>(0, 3)(rng)];
    const int low = std::bernoulli_distribution(0.1)(rng) ? -50 : 0;
    std::uniform_int_distribution<int> length(low, high);
    std::bernoulli_distribution linked(density);
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            if ((a != b || std::bernoulli_distribution(0.02)(rng)) && linked(rng)) {
                m[a][b] = static_cast<std::int16_t>(length(rng));
            }
        }
    }
    return m;
}

TEST(SearchTrace, EndsInTheRecordOfShortestRouteOn100000Queries) {
    std::mt19937 rng(15);
    auto trace = std::make_unique<SearchTrace>();
    int queries = 0;
    while (queries < 100000) {
        const int n = std::uniform_int_distribution<int>(1, MaxNodes)(rng);
        const DistanceMatrix m = DrawNetwork(rng, n);
        bool negative = false;
        for (int a = 1; a <= n; ++a) {
            for (int b = 1; b <= n; ++b) {
                negative |= m[a][b] < 0;
            }
        }
        std::uniform_int_distribution<int> node(1, n);
        for (int q = 0; q < 8; ++q, ++queries) {
            const auto start = static_cast<NodeNumber>(node(rng));
            const auto target = static_cast<NodeNumber>(node(rng));
            SCOPED_TRACE("query " + std::to_string(queries) + ": n=" + std::to_string(n) +
                         " start=" + std::to_string(start) + " target=" + std::to_string(target));
            PathRecord expected;
            ShortestRoute(m, expected, start, target, static_cast<std::uint8_t>(n));
            TraceSearch(m, start, target, static_cast<std::uint8_t>(n), *trace);
            ASSERT_TRUE(SameRecord(expected, trace->Route));
            ASSERT_GE(trace->StepCount, 1);
            ASSERT_LE(trace->StepCount, n);
            ASSERT_EQ(trace->Steps[0].Settled, start);

            // Every step settles an open node of the lowest label before it, the lowest number
            // among equals; no node is settled twice.
            std::array<bool, MaxNodes + 1> settled{};
            settled[start] = true;
            for (int k = 1; k < trace->StepCount; ++k) {
                const TraceStep& before = trace->Steps[k - 1];
                const int c = trace->Steps[k].Settled;
                ASSERT_TRUE(c >= 1 && c <= n && !settled[c]) << "step " << k;
                ASSERT_NE(before.Label[c], TraceNoLabel) << "step " << k;
                for (int i = 1; i <= n; ++i) {
                    if (!settled[i]) {
                        ASSERT_TRUE(before.Label[c] < before.Label[i] ||
                                    (before.Label[c] == before.Label[i] && c <= i))
                            << "step " << k << " node " << i;
                    }
                }
                settled[c] = true;
            }

            // The last step's label and predecessors of the target give the record's route.
            const TraceStep& last = trace->Steps[trace->StepCount - 1];
            if (NotConnected(m, expected)) {
                ASSERT_TRUE(start == target || last.Label[target] == TraceNoLabel);
            } else if (!negative && start != target) {
                ASSERT_EQ(last.Label[target], RouteLength(m, expected));
                std::vector<int> backwards{target};
                for (int v = target; v != start && backwards.size() <= MaxNodes;) {
                    v = last.Predecessor[v];
                    backwards.push_back(v);
                }
                const std::vector<int> route(backwards.rbegin(), backwards.rend());
                ASSERT_EQ(route, RouteNodes(expected));
            }
        }
    }
}

} // namespace
