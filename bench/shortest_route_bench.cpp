// ShortestRoute beside a textbook dense Dijkstra and the Boost Graph Library's
// dijkstra_shortest_paths, on the same networks, in one run.
#include "shortpath/shortest_route.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/adjacency_matrix.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

struct Case {
    DistanceMatrix matrix;
    int n;
    std::vector<std::pair<NodeNumber, NodeNumber>> queries;
};

// Lengths 1..98 on a fixed seed; density is the share of off-diagonal cells that hold a link.
Case MakeCase(int n, int densityPercent) {
    Case c;
    c.n = n;
    std::mt19937 rng(static_cast<unsigned>(n * 1000 + densityPercent));
    std::uniform_int_distribution<int> length(1, 98);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int a = 1; a <= MaxNodes; ++a) {
        for (int b = 1; b <= MaxNodes; ++b) {
            c.matrix[a][b] = a == b ? 0 : NoLink;
            if (a != b && a <= n && b <= n && percent(rng) < densityPercent) {
                c.matrix[a][b] = static_cast<std::int16_t>(length(rng));
            }
        }
    }
    std::uniform_int_distribution<int> node(1, n);
    for (int q = 0; q < 16; ++q) {
        c.queries.emplace_back(static_cast<NodeNumber>(node(rng)), static_cast<NodeNumber>(node(rng)));
    }
    return c;
}

// The minimal O(N^2) dense Dijkstra with a predecessor array, as in any textbook.
int TextbookDijkstra(const DistanceMatrix& m, int n, int s, int t, std::array<int, MaxNodes + 1>& pred) {
    std::array<int, MaxNodes + 1> dist;
    std::array<bool, MaxNodes + 1> done{};
    dist.fill(1 << 30);
    dist[s] = 0;
    pred[s] = 0;
    for (int round = 0; round < n; ++round) {
        int u = 0;
        for (int i = 1; i <= n; ++i) {
            if (!done[i] && (u == 0 || dist[i] < dist[u])) {
                u = i;
            }
        }
        if (u == 0 || dist[u] >= (1 << 30) || u == t) {
            break;
        }
        done[u] = true;
        for (int v = 1; v <= n; ++v) {
            const int w = m[u][v];
            if (w != NoLink && dist[u] + w < dist[v]) {
                dist[v] = dist[u] + w;
                pred[v] = u;
            }
        }
    }
    return dist[t];
}

constexpr int Sizes[] = {9, 30, 70};
constexpr int Densities[] = {10, 50, 100};

const Case& CaseFor(const benchmark::State& state) {
    static std::vector<Case> cases = [] {
        std::vector<Case> all;
        for (int n : Sizes) {
            for (int d : Densities) {
                all.push_back(MakeCase(n, d));
            }
        }
        return all;
    }();
    for (std::size_t i = 0; i < std::size(Sizes) * std::size(Densities); ++i) {
        if (cases[i].n == state.range(0) &&
            Densities[i % std::size(Densities)] == state.range(1)) {
            return cases[i];
        }
    }
    std::abort();
}

void BM_ShortestRoute(benchmark::State& state) {
    const Case& c = CaseFor(state);
    PathRecord route;
    std::size_t q = 0;
    for (auto _ : state) {
        const auto [s, t] = c.queries[q++ % c.queries.size()];
        ShortestRoute(c.matrix, route, s, t, static_cast<std::uint8_t>(c.n));
        benchmark::DoNotOptimize(route);
    }
}

void BM_TextbookDijkstra(benchmark::State& state) {
    const Case& c = CaseFor(state);
    std::array<int, MaxNodes + 1> pred{};
    std::size_t q = 0;
    for (auto _ : state) {
        const auto [s, t] = c.queries[q++ % c.queries.size()];
        benchmark::DoNotOptimize(TextbookDijkstra(c.matrix, c.n, s, t, pred));
        benchmark::DoNotOptimize(pred);
    }
}

using Weight = boost::property<boost::edge_weight_t, int>;

template <typename Graph>
void BoostDijkstra(benchmark::State& state) {
    const Case& c = CaseFor(state);
    Graph g(static_cast<std::size_t>(c.n));
    for (int a = 1; a <= c.n; ++a) {
        for (int b = 1; b <= c.n; ++b) {
            if (a != b && c.matrix[a][b] != NoLink) {
                boost::add_edge(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - 1),
                                Weight(c.matrix[a][b]), g);
            }
        }
    }
    std::vector<std::size_t> pred(static_cast<std::size_t>(c.n));
    std::vector<int> dist(static_cast<std::size_t>(c.n));
    std::size_t q = 0;
    for (auto _ : state) {
        const auto [s, t] = c.queries[q++ % c.queries.size()];
        boost::dijkstra_shortest_paths(
            g, static_cast<std::size_t>(s - 1),
            boost::predecessor_map(pred.data()).distance_map(dist.data()));
        benchmark::DoNotOptimize(dist[static_cast<std::size_t>(t - 1)]);
        benchmark::DoNotOptimize(pred.data());
    }
}

using BoostMatrix = boost::adjacency_matrix<boost::directedS, boost::no_property, Weight>;
using BoostList = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS,
                                        boost::no_property, Weight>;

void BM_BoostAdjacencyMatrix(benchmark::State& state) { BoostDijkstra<BoostMatrix>(state); }
void BM_BoostAdjacencyList(benchmark::State& state) { BoostDijkstra<BoostList>(state); }

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "density"});
    for (int n : Sizes) {
        for (int d : Densities) {
            b->Args({n, d});
        }
    }
}

BENCHMARK(BM_ShortestRoute)->Apply(Cases);
BENCHMARK(BM_TextbookDijkstra)->Apply(Cases);
BENCHMARK(BM_BoostAdjacencyMatrix)->Apply(Cases);
BENCHMARK(BM_BoostAdjacencyList)->Apply(Cases);

} // namespace

BENCHMARK_MAIN();
