// The figures under a grading policy against the designed figures of the
// same sheet: three weighted categories, two of them dropping their lowest
// scores, blanks not graded yet.
#include "BenchSheets.h"
#include "PolicyCalculation.h"

#include <benchmark/benchmark.h>

namespace {

// Homework 20 % (assignments 1 to 12, the lowest two dropped), quizzes
// 30 % (13 to 22, the lowest one dropped), tests 50 % (the rest).
GradingPolicy benchPolicy(int assignments)
{
    GradingPolicy policy;
    policy.blanks = BlankCells::NotGraded;
    policy.categories = {{QStringLiteral("Homework"), 20, 2},
                         {QStringLiteral("Quizzes"), 30, 1},
                         {QStringLiteral("Tests"), 50, 0}};
    for (int a = 0; a < assignments; ++a) {
        const int category = a < assignments * 2 / 5 ? 0 : a < assignments * 3 / 4 ? 1 : 2;
        policy.assignments.push_back(
            {QStringLiteral("Assignment %1").arg(a + 1), policy.categories[size_t(category)].name});
    }
    return policy;
}

void recalcUnderPolicy(benchmark::State& state, int students, int assignments)
{
    const GradeSheet& sheet = benchSheet(students, assignments);
    const GradingPolicy policy = benchPolicy(assignments);
    const GradingScale scale;
    SheetFigures figures;
    for (auto _ : state) {
        recalcSheetUnderPolicy(sheet, scale, policy, figures);
        benchmark::DoNotOptimize(figures);
    }
    state.SetItemsProcessed(state.iterations() * students * assignments);
}

[[maybe_unused]] const bool registered = [] {
    for (const SheetSize& size : benchSizes())
        benchmark::RegisterBenchmark(("recalc_policy/" + sizeName(size)).c_str(), recalcUnderPolicy,
                                     size.students, size.assignments)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
