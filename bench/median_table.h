// A console reporter that also keeps the median time of every benchmark named
// "implementation/nodes/density" and prints them as a Markdown table with ratios.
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

    // One row per network, one column per implementation that was measured (ns per query), then
    // one column per entry of ratioOf: its time divided by reference's.
    void Print(std::ostream& out, const std::vector<std::string>& columns,
               const std::string& reference, const std::vector<std::string>& ratioOf) const;

private:
    using Network = std::pair<int, int>; // nodes, density
    std::vector<Network> networks_;
    std::map<std::pair<std::string, Network>, double> median_;
    std::map<std::pair<std::string, Network>, int> repetitions_;
};
