// What the search's tests share: networks built from lists of connections, whole-record
// comparison, and the records written out for failure messages.
#pragma once

#include "shortpath/network.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

struct Link {
    int from, to, length;
};

// A freshly reset network (0 on the diagonal, NoLink elsewhere, all 70 x 70 cells) with the
// given one-way connections.
inline DistanceMatrix Network(const std::vector<Link>& links = {}) {
    DistanceMatrix m;
    for (int a = 1; a <= MaxNodes; ++a) {
        for (int b = 1; b <= MaxNodes; ++b) {
            m[a][b] = a == b ? 0 : NoLink;
        }
    }
    for (const Link& l : links) {
        m[l.from][l.to] = static_cast<std::int16_t>(l.length);
    }
    return m;
}

inline std::vector<int> RouteNodes(const PathRecord& r) {
    const int count = r.Count <= MaxNodes ? r.Count : MaxNodes;
    return std::vector<int>(r.Nodes.begin() + 1, r.Nodes.begin() + 1 + count);
}

inline std::string Describe(const PathRecord& r) {
    std::ostringstream out;
    out << "Count " << int{r.Count} << " [";
    for (int k = 1; k <= r.Count && k <= MaxNodes; ++k) {
        out << (k > 1 ? " " : "") << int{r.Nodes[k]};
    }
    out << "] Total " << r.Total << (r.TotalOutOfRange ? " (out of range)" : "");
    return out.str();
}

// Whole records: Count, every entry up to Count, Total, TotalOutOfRange. Entries above Count
// mean nothing.
inline testing::AssertionResult SameRecord(const PathRecord& expected, const PathRecord& actual) {
    bool same = expected.Count == actual.Count && expected.Total == actual.Total &&
                expected.TotalOutOfRange == actual.TotalOutOfRange;
    for (int k = 1; same && k <= expected.Count && k <= MaxNodes; ++k) {
        same = expected.Nodes[k] == actual.Nodes[k];
    }
    if (same) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "expected " << Describe(expected) << ", got " << Describe(actual);
}
