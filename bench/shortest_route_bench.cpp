// ShortestRoute beside its reference search, itself limited to SSE2, each of its fast kernels, a
// textbook dense Dijkstra and the Boost Graph Library's dijkstra_shortest_paths on prebuilt
// adjacency-matrix and adjacency-list graphs, on the same networks, in one run; plus 70 nodes
// with the matrix evicted from the cache before every query. Ends with tables of medians and
// ratios (median_table.h).
//
// Every way of answering is timed twice on each network: over every ordered pair (start, target)
// with start != target (72 at 9 nodes, 870 at 30, 4,830 at 70), the figure that claims about the
// search's speed rest on; and, under names that begin with "sampled-", over 16 pairs drawn on the
// network's seed, the figure this bench used to give, kept beside it. One iteration answers the
// whole list once, and the table divides its time by the list's length.
//
// By default every benchmark runs 5 times, interleaved in random order so that the load of a
// shared machine spreads over all of them alike; the table takes the median of the repetitions.
#include "median_table.h"
#include "shortpath/fast_route.h"
#include "shortpath/reference_search.h"
#include "shortpath/shortest_route.h"

#include <array>
#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/adjacency_matrix.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using Query = std::pair<NodeNumber, NodeNumber>;

// Which pairs of a network a benchmark answers.
enum class Pairs { All, Sampled };

// A network and the pairs asked on it.
struct Case {
    DistanceMatrix matrix;
    int n;
    int density;
    std::vector<Query> queries;
};

// Lengths 1..98 on a fixed seed; density is the share of off-diagonal cells that hold a link.
// The sampled pairs are drawn after the matrix from the same generator, start == target allowed;
// all pairs are listed start by start.
Case MakeCase(int n, int densityPercent, Pairs pairs) {
    Case c;
    c.n = n;
    c.density = densityPercent;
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
    if (pairs == Pairs::Sampled) {
        std::uniform_int_distribution<int> node(1, n);
        for (int q = 0; q < 16; ++q) {
            c.queries.emplace_back(static_cast<NodeNumber>(node(rng)),
                                   static_cast<NodeNumber>(node(rng)));
        }
        return c;
    }
    for (int start = 1; start <= n; ++start) {
        for (int target = 1; target <= n; ++target) {
            if (start != target) {
                c.queries.emplace_back(static_cast<NodeNumber>(start),
                                       static_cast<NodeNumber>(target));
            }
        }
    }
    return c;
}

// The minimal O(N^2) dense Dijkstra with a predecessor array, as in any textbook.
int TextbookDijkstra(const DistanceMatrix& m, int n, int s, int t,
                     std::array<int, MaxNodes + 1>& pred) {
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

std::vector<Case> MakeCases(Pairs pairs) {
    std::vector<Case> all;
    for (int n : Sizes) {
        for (int d : Densities) {
            all.push_back(MakeCase(n, d, pairs));
        }
    }
    return all;
}

const std::vector<Case>& Cases(Pairs pairs) {
    static const std::vector<Case> all = MakeCases(Pairs::All);
    static const std::vector<Case> sampled = MakeCases(Pairs::Sampled);
    return pairs == Pairs::All ? all : sampled;
}

// The count of queries in one iteration, which the table divides the iteration's time by.
void CountQueries(benchmark::State& state, const Case& c) {
    state.counters["queries"] = static_cast<double>(c.queries.size());
}

// Every way of answering one query, as a callable on the query; one iteration answers every
// query of the case once.
template <typename Answer>
void RunQueries(benchmark::State& state, const Case& c, Answer answer) {
    for (auto _ : state) {
        for (const Query& query : c.queries) {
            answer(query);
        }
    }
    CountQueries(state, c);
}

void RouteBy(void (*search)(const DistanceMatrix&, PathRecord&, NodeNumber, NodeNumber,
                            std::uint8_t),
             benchmark::State& state, const Case& c) {
    PathRecord route;
    RunQueries(state, c, [&](Query query) {
        search(c.matrix, route, query.first, query.second, static_cast<std::uint8_t>(c.n));
        benchmark::DoNotOptimize(route);
    });
}

void KernelRoute(RouteKernel kernel, benchmark::State& state, const Case& c) {
    PathRecord route;
    RunQueries(state, c, [&](Query query) {
        FastShortestRoute(kernel, c.matrix, route, query.first, query.second,
                          static_cast<std::uint8_t>(c.n));
        benchmark::DoNotOptimize(route);
    });
}

// What ShortestRoute does on a processor without AVX2: the SSE2 block check and kernel, the
// reference search where the check fails or the kernel leaves the query open.
void EntryWithSse2(benchmark::State& state, const Case& c) {
    PathRecord route;
    RunQueries(state, c, [&](Query query) {
        const auto n = static_cast<std::uint8_t>(c.n);
        if (!FastRouteApplies(RouteKernel::Sse2, c.matrix, query.first, query.second, n) ||
            !FastShortestRoute(RouteKernel::Sse2, c.matrix, route, query.first, query.second, n)) {
            ReferenceShortestRoute(c.matrix, route, query.first, query.second, n);
        }
        benchmark::DoNotOptimize(route);
    });
}

void Textbook(benchmark::State& state, const Case& c) {
    std::array<int, MaxNodes + 1> pred{};
    RunQueries(state, c, [&](Query query) {
        benchmark::DoNotOptimize(TextbookDijkstra(c.matrix, c.n, query.first, query.second, pred));
        benchmark::DoNotOptimize(pred);
    });
}

using Weight = boost::property<boost::edge_weight_t, int>;
using BoostMatrix = boost::adjacency_matrix<boost::directedS, boost::no_property, Weight>;
using BoostList =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property, Weight>;

template <typename Graph>
void BoostDijkstra(benchmark::State& state, const Case& c) {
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
    RunQueries(state, c, [&](Query query) {
        boost::dijkstra_shortest_paths(
            g, static_cast<std::size_t>(query.first - 1),
            boost::predecessor_map(pred.data()).distance_map(dist.data()));
        benchmark::DoNotOptimize(dist[static_cast<std::size_t>(query.second - 1)]);
        benchmark::DoNotOptimize(pred.data());
    });
}

#if defined(__x86_64__)
// Every cache line of the matrix written back and dropped, so the query that follows reads the
// matrix from memory.
void EvictFromCache(const DistanceMatrix& m) {
    const char* bytes = reinterpret_cast<const char*>(&m);
    for (std::size_t at = 0; at < sizeof m; at += 64) {
        _mm_clflush(bytes + at);
    }
    _mm_clflush(bytes + sizeof m - 1);
    _mm_mfence();
}

// Each query timed on its own, after the eviction, and an iteration's time the sum of its
// queries'; the clock's own cost is in every figure alike.
template <typename Answer>
void RunColdQueries(benchmark::State& state, const Case& c, Answer answer) {
    for (auto _ : state) {
        std::chrono::steady_clock::duration spent{};
        for (const Query& query : c.queries) {
            EvictFromCache(c.matrix);
            const auto begin = std::chrono::steady_clock::now();
            answer(query);
            spent += std::chrono::steady_clock::now() - begin;
        }
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
    }
    CountQueries(state, c);
}
#endif

// Sampled pairs go under the implementation's name with "sampled-" before it.
void Register(const std::string& impl, Pairs pairs, const Case& c,
              void (*body)(benchmark::State&, const Case&), bool cold = false) {
    const std::string name = (pairs == Pairs::Sampled ? "sampled-" : "") + impl + "/" +
                             std::to_string(c.n) + "/" + std::to_string(c.density);
    benchmark::internal::Benchmark* b =
        benchmark::RegisterBenchmark(name.c_str(), body, std::cref(c));
    if (cold) {
        b->UseManualTime();
    }
}

void RegisterAll(Pairs pairs) {
    for (const Case& c : Cases(pairs)) {
        Register("reference", pairs, c,
                 [](benchmark::State& s, const Case& k) { RouteBy(ReferenceShortestRoute, s, k); });
        Register("ShortestRoute", pairs, c,
                 [](benchmark::State& s, const Case& k) { RouteBy(ShortestRoute, s, k); });
        Register("scalar", pairs, c, [](benchmark::State& s, const Case& k) {
            KernelRoute(RouteKernel::Scalar, s, k);
        });
        if (RouteKernelAvailable(RouteKernel::Sse2)) {
            Register("ShortestRoute-sse2", pairs, c, EntryWithSse2);
            Register("sse2", pairs, c, [](benchmark::State& s, const Case& k) {
                KernelRoute(RouteKernel::Sse2, s, k);
            });
        }
        if (RouteKernelAvailable(RouteKernel::Avx2)) {
            Register("avx2", pairs, c, [](benchmark::State& s, const Case& k) {
                KernelRoute(RouteKernel::Avx2, s, k);
            });
        }
        Register("textbook", pairs, c, Textbook);
        Register("boost-matrix", pairs, c, BoostDijkstra<BoostMatrix>);
        Register("boost-list", pairs, c, BoostDijkstra<BoostList>);
    }
#if defined(__x86_64__)
    for (const Case& c : Cases(pairs)) {
        if (c.n != 70) {
            continue;
        }
        Register(
            "cold-reference", pairs, c,
            [](benchmark::State& s, const Case& k) {
                PathRecord route;
                RunColdQueries(s, k, [&](Query q) {
                    ReferenceShortestRoute(k.matrix, route, q.first, q.second, 70);
                    benchmark::DoNotOptimize(route);
                });
            },
            true);
        Register(
            "cold-ShortestRoute", pairs, c,
            [](benchmark::State& s, const Case& k) {
                PathRecord route;
                RunColdQueries(s, k, [&](Query q) {
                    ShortestRoute(k.matrix, route, q.first, q.second, 70);
                    benchmark::DoNotOptimize(route);
                });
            },
            true);
        Register(
            "cold-textbook", pairs, c,
            [](benchmark::State& s, const Case& k) {
                std::array<int, MaxNodes + 1> pred{};
                RunColdQueries(s, k, [&](Query q) {
                    benchmark::DoNotOptimize(
                        TextbookDijkstra(k.matrix, 70, q.first, q.second, pred));
                    benchmark::DoNotOptimize(pred);
                });
            },
            true);
    }
#endif
}

// Our defaults go first, so that the same flags given on the command line win.
std::vector<char*> WithDefaults(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args{argv[0], repetitions, interleave, aggregates};
    args.insert(args.end(), argv + 1, argv + argc);
    return args;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = WithDefaults(argc, argv);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    RegisterAll(Pairs::All);
    RegisterAll(Pairs::Sampled);

    MedianTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    // The same tables over all pairs, then over the sampled ones.
    for (const Pairs pairs : {Pairs::All, Pairs::Sampled}) {
        const std::string prefix = pairs == Pairs::All ? "" : "sampled-";
        const std::string over = pairs == Pairs::All
                                     ? "every ordered pair (start, target), start != target"
                                     : "16 sampled pairs";
        auto named = [&prefix](std::vector<std::string> impls) {
            for (std::string& impl : impls) {
                impl = prefix + impl;
            }
            return impls;
        };
        table.Print(std::cout, over,
                    named({"reference", "ShortestRoute", "ShortestRoute-sse2", "scalar", "sse2",
                           "avx2", "textbook", "boost-matrix", "boost-list"}),
                    prefix + "ShortestRoute",
                    named({"reference", "textbook", "boost-matrix", "boost-list"}));
        // The same at the x86-64 baseline, as on a processor without AVX2.
        table.Print(
            std::cout, over + ", at the baseline instruction set",
            named({"reference", "ShortestRoute-sse2", "textbook", "boost-matrix", "boost-list"}),
            prefix + "ShortestRoute-sse2",
            named({"reference", "textbook", "boost-matrix", "boost-list"}));
        table.Print(std::cout, over + ", the matrix out of the cache",
                    named({"cold-reference", "cold-ShortestRoute", "cold-textbook"}),
                    prefix + "cold-ShortestRoute", named({"cold-reference", "cold-textbook"}));
    }
    // The public entry and the reference search over all pairs beside the sampled pairs, and
    // what the sampled figure of ShortestRoute is as a share of the all-pairs one.
    table.Print(std::cout, "all pairs beside the 16 sampled pairs",
                {"ShortestRoute", "sampled-ShortestRoute", "ShortestRoute-sse2",
                 "sampled-ShortestRoute-sse2", "reference", "sampled-reference",
                 "cold-ShortestRoute", "sampled-cold-ShortestRoute"},
                "ShortestRoute", {"sampled-ShortestRoute"});
    benchmark::Shutdown();
    return 0;
}
