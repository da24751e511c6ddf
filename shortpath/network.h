// The network model shared by both programs: numbered nodes, one square table of connection
// lengths, and the record in which a route is handed back.
#pragma once

#include <array>
#include <cstdint>

// Largest node number, dimension of the matrix, and the most entries a route can hold.
inline constexpr int MaxNodes = 70;

// Matrix value meaning "no connection": such a cell is never travelled.
inline constexpr std::int16_t NoLink = 999;

// 1 to MaxNodes name nodes; 0 stands for no node at all.
using NodeNumber = std::uint8_t;

// Connection lengths, addressed m[from][to] with node numbers 1..MaxNodes on both axes. Row and
// column 0 exist in memory so that node numbers index directly, but nothing uses them. A cell
// describes travel from its row node to its column node only.
struct DistanceMatrix {
    using Row = std::array<std::int16_t, MaxNodes + 1>;
    std::array<Row, MaxNodes + 1> Rows{};

    Row& operator[](std::size_t from) { return Rows[from]; }
    const Row& operator[](std::size_t from) const { return Rows[from]; }
};

// One route. Entries 1..Count of Nodes hold it in travel order, start first and target last;
// entries above Count mean nothing. Total is the signed 16-bit sum of the legs. A route's exact
// length can lie outside -32768..32767 (legs of up to 32767 each); TotalOutOfRange then says that
// Total, the sum wrapped to 16 bits, is not the length, and RouteLength gives the length.
struct PathRecord {
    std::uint8_t Count = 0;
    std::array<NodeNumber, MaxNodes + 1> Nodes{}; // index 0 unused
    std::int16_t Total = 0;
    bool TotalOutOfRange = false;

    friend bool operator==(const PathRecord&, const PathRecord&) = default;
};

// The length of a route as it is to be shown: Total, or, when it is out of range, the exact sum
// of the legs read back from the matrix (the route must come from this matrix). Only entries
// 1..Count (at most 70) and node numbers up to 70 are read.
std::int32_t RouteLength(const DistanceMatrix& matrix, const PathRecord& route);

// Whether a route record from the search says that there is no route: [start, target] with
// Total NoLink over a cell that holds NoLink, the record the search writes when it finds none.
// Every other record is a real route, whatever its total (0, 999, or more).
bool NotConnected(const DistanceMatrix& matrix, const PathRecord& route);

// The reset of a network for nodeCount nodes, for both programs: every cell of rows and columns
// 1..nodeCount becomes NoLink, and 0 on the diagonal; every other cell keeps its value. A count
// above 70 resets the whole matrix.
void ResetBlock(DistanceMatrix& matrix, std::uint8_t nodeCount);
