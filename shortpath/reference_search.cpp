/*
 * Answers one query on a search state local to the call, with an observer whose calls are empty,
 * and fills route only from the finished state.
 */
#include "shortpath/reference_search.h"

#include "shortpath/reference_rounds.h"

namespace {

struct Unobserved {
    void Initialised(const reference_rounds::SearchState&) {}
    void Improved(NodeNumber) {}
    void RoundDone(NodeNumber, const reference_rounds::SearchState&) {}
};

} // namespace

void ReferenceShortestRoute(const DistanceMatrix& matrix, PathRecord& route, NodeNumber start,
                            NodeNumber target, std::uint8_t nodeCount) {
    using namespace reference_rounds;
    const int n = nodeCount;
    // Tested first: with n 0 WithinConditions is false, and the refusal would overwrite route.
    if (n == 0) {
        return;
    }
    if (!WithinConditions(start, target, n)) {
        route = RefusedRecord(start, target);
        return;
    }
    SearchState s;
    Unobserved none;
    Run(s, matrix, start, n, none);
    route = TargetRecord(s, target);
}
