// A console reporter that also keeps the median time of every benchmark named
// "implementation/nodes/density" and prints them as a Markdown table with ratios. A benchmark
// whose iteration answers several queries says how many in its counter "queries"; its time is
// divided by that count, so that every figure is per query.
#pragma once

#include <benchmark/benchmark.h>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MedianTable : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // A heading that names what was asked (over), then one row per network, one column per
    // implementation that was measured (ns per query), then one column per entry of ratioOf: its
    // time divided by reference's.
    void Print(std::ostream& out, const std::string& over, const std::vector<std::string>& columns,
               const std::string& reference, const std::vector<std::string>& ratioOf) const;

private:
    using Network = std::pair<int, int>; // nodes, density
    std::vector<Network> networks_;
    std::map<std::pair<std::string, Network>, double> median_;
    std::map<std::pair<std::string, Network>, int> repetitions_;
};
