// The kernels behind FastShortestRoute, on the matrix seen as one array of cells: row a starts at
// cells + a * RowStride, and a row holds columns 0..70. Private to the library.
//
// Every kernel requires the precondition of fast_route.h with start != target. It writes the
// predecessor of every node i in 1..n on its best route into predecessor[i - 1] (start for a
// node whose best route is still the direct connection) and returns one of
// - the target's label, 0 or more: the exact length of the target's route;
// - NotReached: no route reaches the target;
// - Undecided: the kernel cannot tell, because a route longer than its labels hold may be
//   involved; the caller asks the reference search (only the vector kernels give this).
//
// The files that hold the vector kernels include no library header but this one and the
// intrinsics, so that no shared inline function is ever compiled with AVX2 enabled.
#pragma once

#include <cstdint>

namespace fast_route_kernels {

inline constexpr int RowStride = 71;
inline constexpr int MaxNodeCount = 70;
// The cell value of no connection (NoLink), never travelled.
inline constexpr int NoLinkCell = 999;
// Room for predecessors: the widest kernel works on 5 x 16 lanes.
inline constexpr int PredecessorRoom = 80;

inline constexpr int NotReached = -1;
inline constexpr int Undecided = -2;

bool BlockNonNegativeScalar(const std::int16_t* cells, int n);
int SearchScalar(const std::int16_t* cells, int start, int target, int n,
                 std::int16_t* predecessor);

bool BlockNonNegativeSse2(const std::int16_t* cells, int n);
int SearchSse2(const std::int16_t* cells, int start, int target, int n, std::int16_t* predecessor);

bool BlockNonNegativeAvx2(const std::int16_t* cells, int n);
int SearchAvx2(const std::int16_t* cells, int start, int target, int n, std::int16_t* predecessor);

} // namespace fast_route_kernels
