// Networks of many nodes for the tests of scrolling screens: as program state for the model
// tests, and as the keys that type them for the tests of the real program. The terminal bench
// (bench/matrixpath_terminal_bench.cpp) measures the same networks.
#pragma once

#include "matrixpath/program_state.h"

#include <string>

// Every node of 70 to every other, with lengths of two digits: a table with a number in every
// cell, 355 rows long.
inline ProgramState DenseNetwork() {
    ProgramState state;
    state.NodeCount = 70;
    for (int from = 1; from <= 70; ++from) {
        for (int to = 1; to <= 70; ++to) {
            state.Network[from][to] =
                static_cast<std::int16_t>(from == to ? 0 : 10 + (from * 31 + to * 17) % 90);
        }
    }
    return state;
}

// From each node to the next, length 5: from 1 to `nodes` a route through every node.
inline ProgramState Chain(int nodes) {
    ProgramState state;
    state.NodeCount = static_cast<std::uint8_t>(nodes);
    ResetBlock(state.Network, state.NodeCount);
    for (int node = 1; node < nodes; ++node) {
        state.Network[node][node + 1] = 5;
    }
    return state;
}

// The keys that type Chain(nodes) through option 1 ("\n" for Enter), back at the menu after.
inline std::string ChainKeys(int nodes) {
    std::string keys = "1\n" + std::to_string(nodes) + "\n";
    for (int node = 1; node < nodes; ++node) {
        keys += std::to_string(node) + "\n" + std::to_string(node + 1) + "\n5\n";
        keys += node + 1 < nodes ? "y\n" : "T\n";
    }
    return keys;
}
