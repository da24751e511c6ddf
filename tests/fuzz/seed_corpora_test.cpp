// The committed seed corpora: the files are exactly what seed_corpora.cpp makes, and each seed
// reaches the path its name says, read the way its fuzz target reads it.
#include "fuzz/shortest_route_input.h"
#include "graphpath/graphics/bmp.h"
#include "graphpath/graphics/graphics.h"
#include "seed_corpora.h"
#include "shortpath/fast_route.h"
#include "shortpath/shortest_route.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector, not an error, so it shows up as a difference
// from a seed that has bytes. Binary mode keeps line-end bytes as they are.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Checks both directions: each seed has its file with the same bytes, and the folder holds no file
// that no seed makes.
TEST(SeedCorpora, CommittedFilesAreWhatTheGeneratorWrites) {
    const std::filesystem::path root = FUZZ_SEEDS_DIR;
    for (const SeedCorpus& corpus : SeedCorpora()) {
        SCOPED_TRACE(corpus.Target + " (remake with: make_fuzz_seeds fuzz/seeds)");
        std::set<std::string> made, committed;
        for (const FuzzSeed& seed : corpus.Seeds) {
            // insert reports false for a name already in the set; two seeds of one name would
            // write to the same file.
            EXPECT_TRUE(made.insert(seed.Name).second) << seed.Name << " named twice";
            // EXPECT_TRUE on the comparison keeps a failure to the seed's name instead of printing
            // both byte vectors.
            EXPECT_TRUE(ReadFile(root / corpus.Target / seed.Name) == seed.Bytes)
                << seed.Name << " is missing or differs";
        }
        // Entries of every kind are collected, so a stray subfolder fails the comparison as well.
        // A folder that does not exist makes the iterator throw, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(root / corpus.Target)) {
            committed.insert(entry.path().filename().string());
        }
        EXPECT_EQ(committed, made);
    }
}

// Where a search seed goes.
enum class Path {
    NotSearched,     // too short to be a search
    Untouched,       // no nodes: the record is left as it was
    Refused,         // arguments outside the conditions: [start, target], NoLink, no cell read
    FastPath,        // the precondition holds and every vector kernel decides
    VectorsHandOver, // the precondition holds, the vector kernels leave it to the reference search
    Reference,       // the precondition fails: the reference search
};

// The record's route as a vector, from entries 1..Count. The second bound stops at MaxNodes when
// Count holds more, such as the 99 the tests preset.
std::vector<int> Nodes(const PathRecord& r) {
    std::vector<int> nodes;
    for (int k = 1; k <= r.Count && k <= MaxNodes; ++k) {
        nodes.push_back(r.Nodes[k]);
    }
    return nodes;
}

// The path a seed must take, together with a check of the record, which is called even when it has
// nothing to add.
struct SearchSeedCase {
    Path Goes;
    // What the record must also show, if anything.
    std::function<void(const SearchInput&, const PathRecord&)> Record;
};

// Compares the path with what the fast route's own precondition and the finished record show. The
// assertions that stop do so by returning from this function only, so the caller still runs its
// Record check.
void ExpectPath(const SearchInput& in, Path path, const PathRecord& route) {
    const RouteKernel chosen = ChosenRouteKernel();
    const bool applies = FastRouteApplies(chosen, in.Matrix, in.Start, in.Target, in.NodeCount);
    switch (path) {
    case Path::NotSearched:
        FAIL() << "decoded as a search";
    case Path::Untouched:
        EXPECT_EQ(in.NodeCount, 0);
        // The caller set Count to 99 before the search, so finding it again means that nothing was
        // stored there.
        EXPECT_EQ(route.Count, 99) << "the record was written";
        return;
    case Path::Refused:
        // A refusal shows as the two ends exactly as they were passed, even when they are no valid
        // nodes, with NoLink as the total.
        EXPECT_FALSE(applies);
        EXPECT_EQ(Nodes(route), (std::vector<int>{in.Start, in.Target}));
        EXPECT_EQ(route.Total, NoLink);
        return;
    case Path::Reference: {
        EXPECT_FALSE(applies);
        const int n = in.NodeCount;
        // The fast route also declines arguments that are refused, so the ranges are checked here
        // to tell this path from Refused.
        EXPECT_TRUE(n >= 1 && n <= MaxNodes && in.Start >= 1 && in.Start <= n && in.Target >= 1 &&
                    in.Target <= n)
            << "outside the search's conditions";
        return;
    }
    case Path::FastPath:
    case Path::VectorsHandOver:
        break;
    }
    ASSERT_TRUE(applies);
    // Both vector kernels are tried, not just the chosen one. One that this machine cannot run is
    // skipped, so what is covered depends on the processor.
    for (const RouteKernel k : {RouteKernel::Sse2, RouteKernel::Avx2}) {
        if (!RouteKernelAvailable(k)) {
            continue;
        }
        PathRecord fast;
        fast.Count = 99;
        // The result says whether the kernel decided the search itself: true for FastPath, false
        // when it hands over. After a hand-over its record is not looked at.
        EXPECT_EQ(FastShortestRoute(k, in.Matrix, fast, in.Start, in.Target, in.NodeCount),
                  path == Path::FastPath);
        if (path == Path::FastPath) {
            EXPECT_TRUE(fast == route) << "the kernel's record differs from ShortestRoute's";
        }
    }
}

TEST(SeedCorpora, EachSearchSeedReachesItsPath) {
    auto routeIs = [](std::vector<int> nodes, int total, bool outOfRange = false) {
        // The copies are needed: the returned function runs long after the parameters of routeIs
        // are gone.
        return [=](const SearchInput&, const PathRecord& r) {
            EXPECT_EQ(Nodes(r), nodes);
            EXPECT_EQ(r.Total, total);
            EXPECT_EQ(r.TotalOutOfRange, outOfRange);
        };
    };
    auto notConnected = [](const SearchInput& in, const PathRecord& r) {
        EXPECT_TRUE(NotConnected(in.Matrix, r));
    };
    auto connected = [](const SearchInput& in, const PathRecord& r) {
        EXPECT_FALSE(NotConnected(in.Matrix, r));
        // An unconnected pair is recorded as just the two ends, so more than two entries means a
        // real route through other nodes.
        EXPECT_GT(r.Count, 2);
    };
    auto none = [](const SearchInput&, const PathRecord&) {};
    // The sample's route 1, 5, 6, 8, 9 adds up to 4 + 4 + 17 + 3 = 28. Two links of 16384 make
    // 32768, one more than 16 bits hold, so that total wraps to -32768 and the out-of-range flag
    // is set.
    const std::map<std::string, SearchSeedCase> expected = {
        {"fast_sample_1_to_9", {Path::FastPath, routeIs({1, 5, 6, 8, 9}, 28)}},
        {"fast_not_connected", {Path::FastPath, notConnected}},
        {"fast_start_is_target", {Path::FastPath, routeIs({5, 5}, 0)}},
        {"fast_ties_70_nodes", {Path::FastPath, connected}},
        {"fast_route_of_999", {Path::FastPath, routeIs({1, 2, 3}, 999)}},
        {"vectors_hand_over_route_of_32768",
         {Path::VectorsHandOver, routeIs({1, 2, 3}, -32768, true)}},
        {"vectors_hand_over_unreached", {Path::VectorsHandOver, notConnected}},
        {"reference_negative_length", {Path::Reference, routeIs({1, 5, 6, 8, 9}, 21)}},
        {"reference_start_loop", {Path::Reference, routeIs({1, 5, 6, 8, 9}, 28)}},
        {"reference_route_of_70_entries",
         {Path::Reference,
          [](const SearchInput&, const PathRecord& r) { EXPECT_EQ(r.Count, MaxNodes); }}},
        {"reference_total_below_range",
         {Path::Reference,
          [](const SearchInput& in, const PathRecord& r) {
              EXPECT_TRUE(r.TotalOutOfRange);
              // The flag is also set for totals that are too large, so the route's length has to
              // show that this one fell below the range.
              EXPECT_LT(RouteLength(in.Matrix, r), -32768);
          }}},
        {"no_nodes", {Path::Untouched, none}},
        {"above_70_nodes", {Path::Refused, none}},
        {"start_0", {Path::Refused, none}},
        {"target_above_node_count", {Path::Refused, none}},
        {"too_short", {Path::NotSearched, none}},
    };
    for (const FuzzSeed& seed : ShortestRouteSeeds()) {
        SCOPED_TRACE(seed.Name);
        const auto found = expected.find(seed.Name);
        ASSERT_NE(found, expected.end()) << "a seed without an expectation";
        const std::optional<SearchInput> in =
            DecodeSearchInput(seed.Bytes.data(), seed.Bytes.size());
        // Nothing was decoded, so the loop goes on before in is dereferenced.
        if (found->second.Goes == Path::NotSearched) {
            EXPECT_FALSE(in.has_value());
            continue;
        }
        ASSERT_TRUE(in.has_value());
        PathRecord route;
        route.Count = 99;
        ShortestRoute(in->Matrix, route, in->Start, in->Target, in->NodeCount);
        ExpectPath(*in, found->second.Goes, route);
        found->second.Record(*in, route);
    }
    EXPECT_EQ(ShortestRouteSeeds().size(), expected.size());
}

// What a picture seed does to a fresh screen when drawn at (0, 0): whether it sets the colours,
// and which of its pixels it draws (columns 0..DrawnWidth - 1 of rows DrawnTop..DrawnBottom).
struct PictureSeedCase {
    // The defaults describe an empty area, since the bottom lies above the top: a row that gives
    // only SetsColours expects no pixel to be drawn.
    bool SetsColours;
    int DrawnWidth = 0, DrawnTop = 0, DrawnBottom = -1;
};

TEST(SeedCorpora, EachPictureSeedReachesItsPath) {
    // Oversized pictures are clipped at the right and bottom edges. A size of zero or below still
    // sets the colours but draws nothing, while a file cut inside its palette changes no colour at
    // all.
    const std::map<std::string, PictureSeedCase> expected = {
        {"valid_13x3.bmp", {true, 13, 0, 2}},
        {"wider_than_screen_648x2.bmp", {true, ScreenWidth, 0, 1}},
        {"taller_than_screen_8x482.bmp", {true, 8, 0, ScreenHeight - 1}},
        {"wrong_signature.bmp", {false}},
        {"8_bit.bmp", {false}},
        {"rle.bmp", {false}},
        {"height_0.bmp", {true}},
        {"height_negative.bmp", {true}},
        {"width_negative.bmp", {true}},
        {"cut_in_header.bmp", {false}},
        {"cut_in_palette.bmp", {false}},
        {"cut_in_rows.bmp", {true, 13, 2, 2}},
    };
    SetDisplayDevice(nullptr);
    for (const FuzzSeed& seed : ShowBmpSeeds()) {
        SCOPED_TRACE(seed.Name);
        const auto found = expected.find(seed.Name);
        ASSERT_NE(found, expected.end()) << "a seed without an expectation";
        const PictureSeedCase& c = found->second;
        int driver = 9;
        // Run again for each seed, so that colours and pixels left by the picture before do not
        // count.
        InitGraph(driver, 2, "");
        // A copy, taken before drawing, to compare with when the picture must leave the colours
        // alone.
        const ColourTables before = Colours();
        ShowBmpBytes(0, 0, seed.Bytes.data(), seed.Bytes.size());

        const auto palette = SeedPalette();
        for (std::size_t k = 0; k < 16; ++k) {
            // The colour registers hold 0..63, hence the division by 4: colour 0, stored as 4,
            // 252, 100, becomes 1, 63, 25.
            const DacEntry fromSeed{static_cast<std::uint8_t>(palette[k][0] / 4),
                                    static_cast<std::uint8_t>(palette[k][1] / 4),
                                    static_cast<std::uint8_t>(palette[k][2] / 4)};
            EXPECT_EQ(Colours().Dac[k], c.SetsColours ? fromSeed : before.Dac[k]) << "colour " << k;
        }
        int wrong = 0;
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                const bool drawn = x < c.DrawnWidth && y >= c.DrawnTop && y <= c.DrawnBottom;
                // A seed's pixels are never 0, so this finds both pixels that were not drawn and
                // pixels drawn outside the area.
                const std::uint8_t want = drawn ? SeedPixel(x, y) : 0;
                // Adds 1 for each mismatch, giving one message with a count instead of one for
                // every wrong pixel.
                wrong += Screen().Pixels[static_cast<std::size_t>(y * ScreenWidth + x)] != want;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels other than the seed's";
    }
    EXPECT_EQ(ShowBmpSeeds().size(), expected.size());
}

} // namespace
