// The program-wide state of matrixpath, declared once. It is zero or empty when the
// program starts, survives from one menu option to the next, and is read and written in place
// by the menu, the table, the matrix entry and the route query.
#pragma once

#include "matrixpath/console/console.h"
#include "shortpath/network.h"

#include <cstdint>
#include <string>

struct ProgramState {
    DistanceMatrix Network{};    // zero-filled at start
    std::uint8_t NodeCount = 0;  // N: nodes 1..N in use; 0 means no network (always <= 70)
    NodeNumber StartNode = 0;    // set by RouteQuery
    NodeNumber TargetNode = 0;   // set by RouteQuery
    PathRecord FoundRoute{};     // filled by RouteQuery
    std::uint8_t MenuChoice = 0; // the choice read at the menu
    std::string RepeatAnswer;    // the answer read by AskRepeat
};

// Whether a typed node number names a node of a network of nodeCount nodes; only such numbers
// may reach the matrix or the search.
inline bool InNetwork(int node, int nodeCount) {
    return node >= 1 && node <= nodeCount;
}

// What every procedure works on: the console it writes to and the state it changes.
struct Program {
    Console& Display;
    ProgramState State{};
};
