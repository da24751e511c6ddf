/*
 * Turns benchmark results into a Markdown comparison of times per query. While the benchmarks run,
 * ReportRuns takes the implementation, nodes and density out of each accepted run's name and
 * stores its time and repetition count under them. Print only reads those stored values, so it has
 * to come after the runs, and it can be called repeatedly with different column choices.
 */
#include "median_table.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

// "reference/70/100" -> reference, 70, 100; false for any other name.
bool SplitName(const std::string& name, std::string& impl, int& nodes, int& density) {
    const auto first = name.find('/');
    const auto second = name.find('/', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos) {
        return false;
    }
    impl = name.substr(0, first);
    // Both parts must begin with a number, since std::stoi throws when it finds none.
    nodes = std::stoi(name.substr(first + 1, second - first - 1));
    density = std::stoi(name.substr(second + 1));
    return true;
}

std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void MedianTable::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // The median when there are repetitions, the single run otherwise.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // With repetitions, the individual runs are passed over here and their median arrives as
        // an aggregate run.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        std::string impl;
        int nodes = 0, density = 0;
        if (run.error_occurred || !(median || single) ||
            !SplitName(run.run_name.function_name, impl, nodes, density)) {
            continue;
        }
        const Network network{nodes, density};
        // Keeps each network once, in the order first reported.
        if (std::find(networks_.begin(), networks_.end(), network) == networks_.end()) {
            networks_.push_back(network);
        }
        const auto queries = run.counters.find("queries");
        const double perIteration =
            queries == run.counters.end() || queries->second.value < 1 ? 1 : queries->second.value;
        // The adjusted time is per iteration in the run's own unit, and the multiplier is that
        // unit's count per second. For 9.66 ms over 4830 queries: 9.66 * 1e9 / 1e3 / 4830 = 2000
        // ns. A missing counter, or one below 1, counts as one query.
        const double nanoseconds = run.GetAdjustedRealTime() * 1e9 /
                                   benchmark::GetTimeUnitMultiplier(run.time_unit) / perIteration;
        median_[{impl, network}] = nanoseconds;
        repetitions_[{impl, network}] = static_cast<int>(run.repetitions);
    }
}

void MedianTable::Print(std::ostream& out, const std::string& over,
                        const std::vector<std::string>& columns, const std::string& reference,
                        const std::vector<std::string>& ratioOf) const {
    std::vector<std::string> measured;
    int repetitions = 0;
    for (const std::string& impl : columns) {
        for (const Network& network : networks_) {
            if (median_.count({impl, network}) != 0) {
                measured.push_back(impl);
                repetitions = std::max(repetitions, repetitions_.at({impl, network}));
                // One timed network is enough to earn a column; going on would add the column
                // again.
                break;
            }
        }
    }
    if (measured.empty()) {
        return;
    }
    out << "\nOver " << over << ": median of " << repetitions
        << " repetitions, ns per query (real time)\n\n";
    out << "| nodes | density |";
    for (const std::string& impl : measured) {
        out << ' ' << impl << " |";
    }
    for (const std::string& impl : ratioOf) {
        out << ' ' << impl << " / " << reference << " |";
    }
    out << "\n|---:|---:|";
    for (std::size_t k = 0; k < measured.size() + ratioOf.size(); ++k) {
        out << "---:|";
    }
    out << '\n';
    // Sorted as a copy because Print is const; pairs order by nodes, then density.
    std::vector<Network> rows = networks_;
    std::sort(rows.begin(), rows.end());
    for (const Network& network : rows) {
        // Without the reference time there is no divisor, so the whole row is left out; this also
        // keeps the at() below from throwing.
        if (median_.count({reference, network}) == 0) {
            continue;
        }
        out << "| " << network.first << " | " << network.second << " % |";
        for (const std::string& impl : measured) {
            const auto found = median_.find({impl, network});
            out << ' ' << (found == median_.end() ? "" : Format("%.0f", found->second)) << " |";
        }
        const double base = median_.at({reference, network});
        for (const std::string& impl : ratioOf) {
            const auto found = median_.find({impl, network});
            // A ratio above 1 means slower than the reference: 300 ns against 100 prints "3.0 x".
            // An unmeasured entry leaves its cell empty, keeping the columns aligned.
            out << ' ' << (found == median_.end() ? "" : Format("%.1f x", found->second / base))
                << " |";
        }
        out << '\n';
    }
}
