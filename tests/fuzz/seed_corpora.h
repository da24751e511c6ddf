// The seed corpora of the fuzz targets (the search, the picture reader, the console's input, the
// key decoder's sequences), made here so that they can be remade and checked: make_fuzz_seeds
// writes them into fuzz/seeds/<target>/, and fuzz_seeds_tests checks that the committed files
// are these bytes and that each seed reaches the path its name gives. Each seed is one small
// case of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzSeed {
    std::string Name; // the file's name in the target's folder
    std::vector<std::uint8_t> Bytes;
};

struct SeedCorpus {
    std::string Target; // the fuzz target, also the folder's name
    std::vector<FuzzSeed> Seeds;
};

// Inputs of shortest_route_fuzz (fuzz/shortest_route_input.h reads them).
std::vector<FuzzSeed> ShortestRouteSeeds();

// Picture files for show_bmp_fuzz. Every picture's palette is SeedPalette(), and its pixel at
// column x of row y (top row 0) is SeedPixel(x, y), never colour 0.
std::vector<FuzzSeed> ShowBmpSeeds();
std::uint8_t SeedPixel(int x, int y);
// Red, green and blue of 0..255 for colours 0..15, none of them a standard colour.
std::array<std::array<std::uint8_t, 3>, 16> SeedPalette();

// Typed sessions for console_input_fuzz (fuzz/console_input_session.h plays them).
std::vector<FuzzSeed> ConsoleInputSeeds();

// Choices of the generator of key_sequences_fuzz (fuzz/key_sequences_input.h reads them).
std::vector<FuzzSeed> KeySequencesSeeds();

// Every corpus, each under its target's name.
std::vector<SeedCorpus> SeedCorpora();
