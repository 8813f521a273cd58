#include "RatioReporter.h"

#include "BenchSheets.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

void keepLeast(std::map<std::string, double>& values, const std::string& name, double value)
{
    const auto [it, added] = values.emplace(name, value);
    if (!added)
        it->second = std::min(it->second, value);
}

void keepGreatest(std::map<std::string, double>& values, const std::string& name, double value)
{
    const auto [it, added] = values.emplace(name, value);
    if (!added)
        it->second = std::max(it->second, value);
}

} // namespace

// Colours only on a terminal, so that a saved report stays plain text.
RatioReporter::RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // The file and program benchmarks wait for the disk and for other
        // processes, so their wall-clock time counts; the others are pure
        // computation, whose processor time is steadier on a busy machine.
        const std::string name = run.run_name.function_name; // without the run options
        const bool wallClock = name.rfind("file_", 0) == 0 || name.rfind("plain_", 0) == 0 ||
                               name.rfind("read_only", 0) == 0 || name.rfind("qlytool_", 0) == 0 ||
                               name.rfind("bare_core", 0) == 0 || name.rfind("keystroke", 0) == 0 ||
                               name.rfind("recovery_", 0) == 0;
        const double time = wallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        m_nanoseconds[name].push_back(time / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9);
        // A counter of the longest time keeps the longest of the repetitions;
        // the others (peak memory) the least, as the time does.
        for (const auto& [counterName, value] : run.counters) {
            if (counterName.rfind("max_", 0) == 0)
                keepGreatest(m_counters, name + ":" + counterName, value.value);
            else
                keepLeast(m_counters, name + ":" + counterName, value.value);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::nanoseconds(const std::string& name) const
{
    // With repetitions, the fastest one: the others were disturbed.
    const auto it = m_nanoseconds.find(name);
    return it == m_nanoseconds.end() ? -1 : *std::min_element(it->second.begin(), it->second.end());
}

double RatioReporter::medianNanoseconds(const std::string& name) const
{
    const auto it = m_nanoseconds.find(name);
    if (it == m_nanoseconds.end())
        return -1;
    std::vector<double> times = it->second;
    std::sort(times.begin(), times.end());
    const size_t half = times.size() / 2;
    return times.size() % 2 != 0 ? times[half] : (times[half - 1] + times[half]) / 2;
}

double RatioReporter::counter(const std::string& name, const std::string& counterName) const
{
    const auto it = m_counters.find(name + ":" + counterName);
    return it == m_counters.end() ? -1 : it->second;
}

bool RatioReporter::printRatios() const
{
    bool allWithin = true;
    // One line per ratio: its name, its value, its bound and the verdict,
    // then the two figures it was worked out from. A bound of 0 marks a
    // ratio printed for comparison only.
    auto line = [&](const std::string& what, double top, double bottom, double bound) {
        const bool known = top >= 0 && bottom > 0;
        const double ratio = known ? top / bottom : -1;
        if (bound == 0) {
            std::printf("%-58s %7.2f  (for comparison)  (%.4g / %.4g)\n", what.c_str(), ratio, top,
                        bottom);
            return;
        }
        const bool within = known && ratio <= bound;
        allWithin = allWithin && within;
        std::printf("%-58s %7.2f  <= %-4.2f %-12s (%.4g / %.4g)\n", what.c_str(), ratio, bound,
                    !known   ? "NOT RUN"
                    : within ? "ok"
                             : "OUT OF BOUND",
                    top, bottom);
    };
    auto ratio = [&](const std::string& a, const std::string& b) {
        const double ta = nanoseconds(a);
        const double tb = nanoseconds(b);
        return ta < 0 || tb <= 0 ? -1 : ta / tb;
    };

    std::printf("\nRatios of this run\n");
    for (const SheetSize& size : benchSizes())
        line("recalc / bare loop, " + sizeName(size), nanoseconds("recalc/" + sizeName(size)),
             nanoseconds("bare_loop/" + sizeName(size)), 4);

    // Under a grading policy with three weighted categories and drops, the
    // figures of the largest class cost at most half as much again.
    for (const SheetSize& size : benchSizes())
        line("recalc under a policy / recalc, " + sizeName(size),
             nanoseconds("recalc_policy/" + sizeName(size)),
             nanoseconds("recalc/" + sizeName(size)),
             size.students == benchSizes().back().students ? 1.5 : 0);

    for (const SheetSize& size : benchSizes())
        line("recalc of the sorted sheet / recalc, " + sizeName(size),
             nanoseconds("recalc_sorted/" + sizeName(size)),
             nanoseconds("recalc/" + sizeName(size)), 0);

    // The figures brought up to date after one typed score, for comparison.
    for (const SheetSize& size : benchSizes())
        line("update after a typed score / recalc, " + sizeName(size),
             nanoseconds("cell_update/" + sizeName(size)), nanoseconds("recalc/" + sizeName(size)),
             0);

    // Growth from a tenth of the students to each size, the assignments
    // staying the same. The recalculation may grow as much as one pass over
    // the cells does on this machine (the bare loop, which shows what the
    // memory of a larger sheet costs by itself), the sort as much as
    // S log S, each with a fifth to spare.
    for (const SheetSize& size : benchSizes()) {
        const SheetSize tenth = tenthOf(size);
        const std::string sizes = sizeName(tenth) + " -> " + sizeName(size);
        line("recalc growth / bare loop growth, " + sizes,
             ratio("recalc/" + sizeName(size), "recalc/" + sizeName(tenth)),
             ratio("bare_loop/" + sizeName(size), "bare_loop/" + sizeName(tenth)), 1.2);
    }
    auto sLogS = [](int students) { return students * std::log(double(students)); };
    for (const SheetSize& size : benchSizes()) {
        const SheetSize tenth = tenthOf(size);
        line("sort growth / S log S growth, " + sizeName(tenth) + " -> " + sizeName(size),
             ratio("sort/" + sizeName(size), "sort/" + sizeName(tenth)),
             sLogS(size.students) / sLogS(tenth.students), 1.2);
    }
    // The window sorts in the user's locale, which is the one the sort above
    // ran in; in a language's collation the names go through Qt's collation
    // keys instead, shown for comparison.
    std::printf("(the sort above ran in the locale \"%s\")\n", qPrintable(QLocale().name()));
    for (const SheetSize& size : benchSizes()) {
        const SheetSize tenth = tenthOf(size);
        line("English sort growth / S log S, " + sizeName(tenth) + " -> " + sizeName(size),
             ratio("sort_in_english/" + sizeName(size), "sort_in_english/" + sizeName(tenth)),
             sLogS(size.students) / sLogS(tenth.students), 0);
    }

    line("sheet file write / plain write, 1000x200", nanoseconds("file_write/1000x200"),
         nanoseconds("plain_write/1000x200"), 2);
    line("sheet file read / plain read, 1000x200", nanoseconds("file_read/1000x200"),
         nanoseconds("plain_read/1000x200"), 2);

    // A scroll step draws what is visible, so it costs the same at every size;
    // a refresh after a change also works the figures out again.
    for (const SheetSize& size : benchSizes()) {
        if (size.students == benchSizes().front().students)
            continue;
        line("scroll step " + sizeName(size) + " / scroll step " + sizeName(benchSizes().front()),
             nanoseconds("scroll_step/" + sizeName(size)),
             nanoseconds("scroll_step/" + sizeName(benchSizes().front())), 1.2);
    }
    for (const SheetSize& size : benchSizes())
        line("refresh after a change / scroll step, " + sizeName(size),
             nanoseconds("changed_refresh/" + sizeName(size)),
             nanoseconds("scroll_step/" + sizeName(size)), 0);

    // Typing into the grid, with the undo history: a typed score brings the
    // figures up to date for its cell and holds its cell alone, so it costs
    // the same at every size, and so do a move and an undo.
    const std::string smallest = sizeName(benchSizes().front());
    for (const auto& [benchmarkName, what] : {std::pair{"typed_score", "typed score and Down"},
                                              std::pair{"move_untyped", "Down without typing"},
                                              std::pair{"undo_typed", "Ctrl+Z of a typed score"}}) {
        for (const SheetSize& size : benchSizes()) {
            if (sizeName(size) == smallest)
                continue;
            const bool bounded = size.assignments == benchSizes().front().assignments;
            line(std::string(what) + " " + sizeName(size) + " / " + smallest,
                 nanoseconds(std::string(benchmarkName) + "/" + sizeName(size)),
                 nanoseconds(std::string(benchmarkName) + "/" + smallest), bounded ? 1.5 : 0);
        }
    }
    line("window memory after 500 typed scores / after opening, 32767x30",
         counter("window_memory/32767x30", "typed_MB"),
         counter("window_memory/32767x30", "opened_MB"), 1.1);

    // A typed score while its recovery write is under way, against the same
    // typed score with the window's recovery unhooked: the window's thread
    // only copies the sheet's lists and hands them over, and never waits for
    // the disk, so at the largest sheet, where a write takes longest, what
    // the recovery adds to a score is well below what one write takes (a
    // window that waited would add the whole write). On a small sheet a write
    // takes about as long as waking the writer's thread, so its figures are
    // for comparison. Every change is on the disk within two seconds of being
    // typed, with scores typed back to back.
    for (const SheetSize& size : {benchSizes().front(), benchSizes().back()}) {
        const std::string name = sizeName(size);
        const double with = nanoseconds("keystroke/" + name);
        const double without = nanoseconds("keystroke_unrecovered/" + name);
        line("typed score with recovery / without, " + name, with, without, 0);
        line("time recovery adds to a typed score / one write, " + name,
             with < 0 || without < 0 ? -1 : std::max(0.0, with - without),
             nanoseconds("recovery_write/" + name),
             size.students == benchSizes().back().students ? 0.5 : 0);
        line("longest recovery write delay (ms) / 2000 ms, " + name,
             counter("keystroke/" + name, "max_delay_ms"), 2000, 1);
    }

    // qlytool, each command a program of its own, against a program that
    // only reads the sheet file.
    const std::string read = "read_only/32767x30";
    line("qlytool figures time / read time, 32767x30", nanoseconds("qlytool_figures/32767x30"),
         nanoseconds(read), 4);
    line("qlytool figures memory / read memory, 32767x30",
         counter("qlytool_figures/32767x30", "peak_MB"), counter(read, "peak_MB"), 1.5);
    line("qlytool dump time / read time, 32767x30", nanoseconds("qlytool_dump/32767x30"),
         nanoseconds(read), 0);
    line("qlytool dump memory / read memory, 32767x30", counter("qlytool_dump/32767x30", "peak_MB"),
         counter(read, "peak_MB"), 1.5);

    // CSV at the speed of the rest: against the figures of the same sheet.
    // These take the median of their repetitions. A quarter-second program
    // on these machines runs now and then at two thirds of its usual time
    // (most likely when the host leaves its processor's other thread idle),
    // so the fastest of twenty is a matter of which program was lucky; the
    // median is as steady as the work each does.
    const std::string figures = "qlytool_figures/32767x30";
    for (const auto& [benchmarkName, what] :
         {std::pair{"qlytool_export", "export"}, std::pair{"qlytool_import", "import"}}) {
        const std::string name = std::string(benchmarkName) + "/32767x30";
        line(std::string("qlytool ") + what + " time / figures time, 32767x30",
             medianNanoseconds(name), medianNanoseconds(figures), 1.5);
        line(std::string("qlytool ") + what + " memory / figures memory, 32767x30",
             counter(name, "peak_MB"), counter(figures, "peak_MB"), 1.5);
    }

    // qlytool starts with Qt Core alone unless it lays a report out.
    const std::string bare = "bare_core";
    line("qlytool --help / bare Qt Core program", nanoseconds("qlytool_help"), nanoseconds(bare),
         1.3);
    line("qlytool figures 40x30 / bare Qt Core program", nanoseconds("qlytool_figures/40x30"),
         nanoseconds(bare), 1.3);

    // Reading and planning a CSV import just under the size an import reads
    // (qlytool import --dry-run, the window's own code), against the file.
    for (const char* table : {"grades", "roster"}) {
        const std::string name = std::string("qlytool_import_") + table;
        line(std::string("CSV import peak memory / file size, ") + table, counter(name, "peak_MB"),
             counter(name, "file_MB"), 4);
    }
    std::fflush(stdout);
    return allWithin;
}
