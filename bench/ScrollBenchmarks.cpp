// One scroll step down the window's students, drawn offscreen: the refresh
// the step runs and the painting of what it drew. Beside it, for comparison,
// the refresh after a change of the sheet, which works the figures out again.
#include "BenchSheets.h"
#include "MainWindow.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// A loaded window on a 1024 x 768 screen showing the sheet, its settings in a
// fresh folder, scrolled to the middle of the students.
struct ShownSheet
{
    ShownSheet(int students, int assignments)
    {
        window.setApplicationFolder(folder.path());
        window.setScreenSize(QSize(1024, 768));
        window.load();
        window.show();
        window.document().sheet = benchSheet(students, assignments);
        window.refreshSheet();
        bar = window.findChild<QScrollBar*>(QStringLiteral("vsbS"));
        middle = std::max(1, bar->maximum() / 2);
        bar->setValue(middle);
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    MainWindow window;
    QScrollBar* bar = nullptr;
    int middle = 1;
};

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
    const ScoreCell cell = sheet.score(0, 0);
    for (auto _ : state) {
        sheet.setScore(0, 0, cell); // a change, as far as the window can tell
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
