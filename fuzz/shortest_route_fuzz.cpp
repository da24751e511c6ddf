// Any bytes become a matrix, a node count, a start and a target; the search must finish without a
// sanitizer report and keep its record within the tables.
#include "shortpath/shortest_route.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::uint8_t nodeCount = data[0];
    const NodeNumber start = data[1];
    const NodeNumber target = data[2];
    data += 3;
    size -= 3;

    // The rest fills the matrix cell by cell, row by row, repeating the bytes as needed; a short
    // input thus still gives a full network, and a few bytes reach every kind of value.
    DistanceMatrix m;
    if (size >= 2) {
        std::size_t at = 0;
        for (auto& row : m.Rows) {
            for (auto& cell : row) {
                std::uint16_t raw;
                std::memcpy(&raw, data + at, 2);
                cell = static_cast<std::int16_t>(raw);
                at = (at + 2 + 2 <= size) ? at + 2 : 0;
            }
        }
    }

    PathRecord route;
    route.Count = 0;
    ShortestRoute(m, route, start, target, nodeCount);
    if (nodeCount == 0) {
        if (route.Count != 0) {
            std::abort();
        }
        return 0;
    }
    if (route.Count < 2 || route.Count > MaxNodes || route.Nodes[1] != start) {
        std::abort();
    }
    return 0;
}
