// The recalculation and the sort at every size, and the bare loop that the
// recalculation is measured against: one pass adding every cell's value.
// Beside them, for comparison, the figures brought up to date after one
// typed score.
#include "BenchSheets.h"
#include "FigureUpdater.h"
#include "GradeCalculation.h"

#include <QCollator>
#include <QLocale>

#include <benchmark/benchmark.h>

namespace {
void recalcEach(benchmark::State& state, const GradeSheet& sheet)
{
    const GradingScale scale;
    SheetFigures figures;
    for (auto _ : state) {
        recalcSheet(sheet, scale, figures);
        benchmark::DoNotOptimize(figures);
    }
    state.SetItemsProcessed(state.iterations() * sheet.studentCount() * sheet.assignmentCount());
}

void recalc(benchmark::State& state, int students, int assignments)
{
    recalcEach(state, benchSheet(students, assignments));
}

// The same sheet after a sort: each student's cells keep their place in
// memory while the students change places, so this shows what a
// recalculation costs when the rows are no longer read in memory order.
void recalcSorted(benchmark::State& state, int students, int assignments)
{
    GradeSheet sheet = benchSheet(students, assignments);
    sheet.sortStudents();
    recalcEach(state, sheet);
}

// One cell in the middle of the class, typed again and again, and the
// figures brought up to date for it.
void cellUpdate(benchmark::State& state, int students, int assignments)
{
    GradeSheet sheet = benchSheet(students, assignments);
    const GradingScale scale;
    SheetFigures figures = recalcSheet(sheet, scale);
    FigureUpdater updater;
    quint64 stamp = sheet.contentStamp();
    const int student = students / 2;
    int step = 0;
    for (auto _ : state) {
        sheet.setScore(0, student, ScoreCell::text(QString::number(step++ % 11)));
        updater.update(sheet, scale, figures, stamp);
        stamp = sheet.contentStamp();
        benchmark::DoNotOptimize(figures);
    }
}

void bareLoop(benchmark::State& state, int students, int assignments)
{
    const GradeSheet& sheet = benchSheet(students, assignments);
    for (auto _ : state) {
        double sum = 0;
        for (int s = 0; s < sheet.studentCount(); ++s)
            for (const ScoreCell& cell : sheet.studentScores(s))
                sum += cell.leadingValue();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * students * assignments);
}

// Sorts copies of the unsorted sheet, in the collation given or, with none,
// in the user's locale as the window does.
void sortCopies(benchmark::State& state, int students, int assignments, const QCollator* collator)
{
    const GradeSheet& unsorted = benchSheet(students, assignments);
    for (auto _ : state) {
        state.PauseTiming();
        GradeSheet sheet = unsorted;
        state.ResumeTiming();
        if (collator)
            sheet.sortStudents(*collator);
        else
            sheet.sortStudents();
        benchmark::DoNotOptimize(sheet);
        state.PauseTiming();
        sheet = GradeSheet(); // freeing the copy is not part of the sort
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * students);
}

void sortStudents(benchmark::State& state, int students, int assignments)
{
    sortCopies(state, students, assignments, nullptr);
}

// The same sort in a language's collation, through Qt's collation keys.
void sortInEnglish(benchmark::State& state, int students, int assignments)
{
    QCollator english{QLocale(QLocale::English, QLocale::UnitedStates)};
    english.setCaseSensitivity(Qt::CaseInsensitive);
    sortCopies(state, students, assignments, &english);
}

[[maybe_unused]] const bool registered = [] {
    std::vector<SheetSize> sizes;
    for (const SheetSize& size : benchSizes()) {
        sizes.push_back(tenthOf(size));
        sizes.push_back(size);
    }
    for (const SheetSize& size : benchSizes()) {
        benchmark::RegisterBenchmark(("recalc_sorted/" + sizeName(size)).c_str(), recalcSorted,
                                     size.students, size.assignments)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("cell_update/" + sizeName(size)).c_str(), cellUpdate,
                                     size.students, size.assignments)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const SheetSize& size : sizes) {
        const std::string suffix = '/' + sizeName(size);
        benchmark::RegisterBenchmark(("recalc" + suffix).c_str(), recalc, size.students,
                                     size.assignments)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("bare_loop" + suffix).c_str(), bareLoop, size.students,
                                     size.assignments)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("sort" + suffix).c_str(), sortStudents, size.students,
                                     size.assignments)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("sort_in_english" + suffix).c_str(), sortInEnglish,
                                     size.students, size.assignments)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();
} // namespace
