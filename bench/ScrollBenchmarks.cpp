// One scroll step down the window's students, drawn offscreen: the refresh
// the step runs and the painting of what it drew. Beside it, for comparison,
// the refresh after a change of the sheet that works every figure out again.
#include "BenchSheets.h"
#include "ShownSheet.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

void scrollStep(benchmark::State& state, int students, int assignments)
{
    ShownSheet shown(students, assignments);
    int step = 0;
    for (auto _ : state) {
        // One student down, then back up: every step moves the rows.
        shown.bar->setValue(shown.middle + (++step % 2));
        QCoreApplication::processEvents();
    }
}

void changedRefresh(benchmark::State& state, int students, int assignments)
{
    ShownSheet shown(students, assignments);
    GradeSheet& sheet = shown.window.document().sheet;
    const QString title = sheet.title();
    for (auto _ : state) {
        // A change of more than cells, as far as the window can tell, after
        // which it works every figure out again.
        sheet.setTitle(title);
        shown.window.refreshSheet();
        QCoreApplication::processEvents();
    }
}

[[maybe_unused]] const bool registered = [] {
    for (const SheetSize& size : benchSizes()) {
        const std::string suffix = '/' + sizeName(size);
        benchmark::RegisterBenchmark(("scroll_step" + suffix).c_str(), scrollStep, size.students,
                                     size.assignments)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("changed_refresh" + suffix).c_str(), changedRefresh,
                                     size.students, size.assignments)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
