// The recovery file of a sheet with unsaved changes, through the window's
// own typing (quillery_typing, a program of its own for each run): a typed
// score with its recovery write under way against the same typed score with
// the window's recovery unhooked, and against one recovery write by itself
// (a window that waited for its writes would take a write's time more per
// score); and the longest time from a typed score until its recovery write
// is on the disk, for scores typed back to back.
#include "BenchSheets.h"
#include "ProcessRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

struct Typed
{
    double nanoseconds = 0; // per typed score, or per write
    double longestDelayMs = 0;
};

std::optional<Typed> runTyping(const SheetSize& size, int count, const char* mode)
{
    const std::optional<QList<QByteArray>> fields =
        runForFields(QStringLiteral(QUILLERY_TYPING_PATH),
                     {QString::number(size.students), QString::number(size.assignments),
                      QString::number(count), QString::fromLatin1(mode)},
                     2, 300000);
    if (!fields)
        return std::nullopt;
    return Typed{(*fields)[0].toDouble(), (*fields)[1].toDouble()};
}

void typing(benchmark::State& state, SheetSize size, int count, const char* mode)
{
    double longest = 0;
    for (auto _ : state) {
        const std::optional<Typed> run = runTyping(size, count, mode);
        if (!run) {
            state.SkipWithError("quillery_typing did not run to success");
            return;
        }
        state.SetIterationTime(run->nanoseconds / 1e9);
        longest = std::max(longest, run->longestDelayMs);
    }
    state.counters["max_delay_ms"] = longest;
}

[[maybe_unused]] const bool registered = [] {
    for (const SheetSize& size : {benchSizes().front(), benchSizes().back()}) {
        // About eight seconds of typing at the largest sheet.
        const int scores = size.students > 1000 ? 30 : 200;
        const std::string suffix = '/' + sizeName(size);
        for (const auto& [name, mode, count] :
             {std::tuple{"keystroke", "recovering", scores},
              std::tuple{"keystroke_unrecovered", "unrecovered", scores},
              std::tuple{"recovery_write", "write", scores / 2}}) {
            benchmark::RegisterBenchmark((name + suffix).c_str(), typing, size, count, mode)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace
