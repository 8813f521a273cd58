#include "RatioReporter.h"

#include "BenchSheets.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

// Colours only on a terminal, so that a saved report stays plain text.
RatioReporter::RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // The file benchmarks wait for the disk, so their wall-clock time
        // counts; the others are pure computation, whose processor time is
        // steadier on a busy machine.
        const std::string name = run.benchmark_name();
        const bool waitsForDisk = name.find("file_") == 0 || name.find("plain_") == 0;
        const double time = waitsForDisk ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        // With repetitions, the fastest one: the others were disturbed.
        const double nanoseconds = time / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        const auto [it, added] = m_nanoseconds.emplace(name, nanoseconds);
        if (!added)
            it->second = std::min(it->second, nanoseconds);
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::nanoseconds(const std::string& name) const
{
    const auto it = m_nanoseconds.find(name);
    return it == m_nanoseconds.end() ? -1 : it->second;
}

bool RatioReporter::printRatios() const
{
    bool allWithin = true;
    auto line = [&](const std::string& what, double ratio, double bound) {
        const bool within = bound == 0 || (ratio >= 0 && ratio <= bound);
        allWithin = allWithin && within;
        if (bound == 0) {
            std::printf("%-46s %8.2f   (for comparison)\n", what.c_str(), ratio);
            return;
        }
        std::printf("%-46s %8.2f   <= %-5.2f %s\n", what.c_str(), ratio, bound,
                    ratio < 0 ? "not run"
                    : within  ? "ok"
                              : "OUT OF BOUND");
    };
    auto ratio = [&](const std::string& a, const std::string& b) {
        const double ta = nanoseconds(a);
        const double tb = nanoseconds(b);
        return ta < 0 || tb <= 0 ? -1 : ta / tb;
    };
    auto sizeName = [](const SheetSize& size) {
        return std::to_string(size.students) + "x" + std::to_string(size.assignments);
    };

    std::printf("\nRatios of this run\n");
    for (const SheetSize& size : benchSizes())
        line("recalc / bare loop, " + sizeName(size),
             ratio("recalc/" + sizeName(size), "bare_loop/" + sizeName(size)), 4);

    // Growth: each size against a tenth of its students (a tenth of the
    // cells in the same shape), as the time ratio per cell ratio; 1.2 allows
    // 12 times the time for 10 times the cells.
    auto cellsOf = [](const SheetSize& size) { return double(size.students) * size.assignments; };
    for (const char* bench : {"recalc", "sort", "bare_loop"}) {
        for (const SheetSize& size : benchSizes()) {
            const SheetSize tenth = tenthOf(size);
            const double time = ratio(std::string(bench) + "/" + sizeName(size),
                                      std::string(bench) + "/" + sizeName(tenth));
            // The bare loop's own growth is printed for comparison only: it
            // shows what the memory of a larger sheet costs by itself.
            const bool compared = std::string(bench) != "bare_loop";
            line(std::string(bench) + " growth " + sizeName(tenth) + " -> " + sizeName(size) +
                     " (time/cells)",
                 time < 0 ? -1 : time / (cellsOf(size) / cellsOf(tenth)), compared ? 1.2 : 0);
        }
    }

    line("sheet file write / plain write, 1000x200",
         ratio("file_write/1000x200", "plain_write/1000x200"), 2);
    line("sheet file read / plain read, 1000x200",
         ratio("file_read/1000x200", "plain_read/1000x200"), 2);
    std::fflush(stdout);
    return allWithin;
}
