#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, keeping each benchmark's time per iteration (in
// nanoseconds) and its counters so that the ratios can be worked out after
// the run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // The time of `name` (the least over the repetitions), or a negative
    // number when it did not run.
    double nanoseconds(const std::string& name) const;
    // The median time of its repetitions, likewise.
    double medianNanoseconds(const std::string& name) const;
    // The counter of `name` (the least over the repetitions), or a negative
    // number when it did not run.
    double counter(const std::string& name, const std::string& counterName) const;

    // Prints the ratio table; false when a ratio is out of its bound or
    // could not be worked out.
    bool printRatios() const;

private:
    std::map<std::string, std::vector<double>> m_nanoseconds; // of every repetition
    std::map<std::string, double> m_counters;                 // "benchmark:counter"
};
