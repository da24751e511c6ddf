/*
 * Runs the reference rounds with an observer that copies the search's state into the caller's
 * trace, once after the start row and once after each round that settles a node. Improvement flags
 * gather in the recorder between two snapshots, and each snapshot clears them. Steps are appended
 * at StepCount, so TraceSearch sets it to 0 before the run.
 */
#include "shortpath/search_trace.h"

#include "shortpath/reference_rounds.h"

namespace {

using reference_rounds::SearchState;

static_assert(TraceNoLabel == reference_rounds::NoLabel);

// Writes a step after each round that settles a node, from the search's own state.
class Recorder {
public:
    Recorder(SearchTrace& trace, NodeNumber start, int n) : Trace(trace), Start(start), N(n) {}

    void Initialised(const SearchState& s) {
        for (int i = 1; i <= N; ++i) {
            // InitSearch calls no Improved, so the flags of step 0 are taken from the labels it
            // set.
            Improvements[i] = s.Label[i] != reference_rounds::NoLabel;
        }
        Record(Start, s);
    }
    void Improved(NodeNumber i) { Improvements[i] = 1; }
    void RoundDone(NodeNumber settled, const SearchState& s) {
        if (settled != 0) {
            Record(settled, s);
        }
    }

private:
    void Record(NodeNumber settled, const SearchState& s) {
        // At most one step per node: the start's, then one for each node settled after it.
        if (Trace.StepCount >= MaxNodes) {
            return;
        }
        TraceStep& step = Trace.Steps[Trace.StepCount++];
        // Clears what an earlier search left in a reused trace, including entries above N.
        step = TraceStep{};
        step.Settled = settled;
        for (int i = 1; i <= N; ++i) {
            step.Label[i] = s.Label[i];
            const PathRecord& route = s.BestRoute[i];
            // With start 3 the first route is [3, 3], which has no predecessor to show. If
            // negative lengths later shorten it to [3, 5, 3], Count is 3 and the predecessor is 5.
            const bool startAlone = i == Start && route.Count == 2 && route.Nodes[2] == Start;
            step.Predecessor[i] = s.Label[i] == reference_rounds::NoLabel || startAlone
                                      ? NodeNumber{0}
                                      : route.Nodes[route.Count - 1];
            step.Improved[i] = Improvements[i];
        }
        Improvements.fill(0);
    }

    SearchTrace& Trace;
    NodeNumber Start;
    int N;
    std::array<std::uint8_t, MaxNodes + 1> Improvements{};
};

} // namespace

void TraceSearch(const DistanceMatrix& matrix, NodeNumber start, NodeNumber target,
                 std::uint8_t nodeCount, SearchTrace& trace) {
    using namespace reference_rounds;
    const int n = nodeCount;
    trace.NodeCount = nodeCount;
    trace.Start = start;
    trace.Target = target;
    trace.StepCount = 0;
    if (n == 0) {
        return;
    }
    if (!WithinConditions(start, target, n)) {
        trace.Route = RefusedRecord(start, target);
        return;
    }
    SearchState s;
    Recorder recorder(trace, start, n);
    Run(s, matrix, start, n, recorder);
    trace.Route = TargetRecord(s, target);
}
