/*
 * Makes the synthetic grade sheets that the benchmarks share, and the list of sizes they loop
 * over. A request for a size looks in a cache kept until the program ends; the first request fills
 * the sheet from a generator with a fixed seed, and later ones get the same object back. Ratios
 * between benchmarks therefore compare work on identical cells.
 */
#include "BenchSheets.h"

#include <QString>

#include <algorithm>
#include <map>
#include <random>
#include <utility>

const std::vector<SheetSize>& benchSizes()
{
    static const std::vector<SheetSize> sizes{{40, 30}, {1000, 200}, {32767, 30}};
    return sizes;
}

SheetSize tenthOf(const SheetSize& size)
{
    // Integer division rounds down, so 32767 students become 3276; fewer than ten still leave one.
    return {std::max(1, size.students / 10), size.assignments};
}

std::string sizeName(const SheetSize& size)
{
    std::string name = std::to_string(size.students);
    name += 'x';
    name += std::to_string(size.assignments);
    return name;
}

namespace {
GradeSheet makeSheet(int students, int assignments)
{
    // The order of the draws defines the sheet: adding or moving one changes every value after it.
    std::mt19937 random(20261218);
    GradeSheet sheet;
    sheet.setTitle(QStringLiteral("Benchmark - Period 1"));
    for (int a = 0; a < assignments; ++a)
        sheet.appendAssignment(QStringLiteral("Assignment %1").arg(a + 1),
                               qint16(10 + random() % 91));
    for (int s = 0; s < students; ++s)
        sheet.appendStudent(
            QStringLiteral("Student%1, Pat").arg(random() % 1000000, 6, 10, QLatin1Char('0')),
            QStringLiteral("P%1").arg(s + 1));
    for (int a = 0; a < assignments; ++a) {
        const int points = sheet.assignmentValue(a);
        for (int s = 0; s < students; ++s) {
            const unsigned kind = random() % 100;
            const int score = int(random() % unsigned(points + 1));
            // With score 42, kind 70 gives 42 or 42.25, and kind 95 the text "42.5".
            ScoreCell cell;
            if (kind < 60)
                cell = ScoreCell::whole(qint16(score));
            else if (kind < 85)
                cell = ScoreCell::real(score + 0.25 * (random() % 2));
            else if (kind < 92)
                cell = ScoreCell::text(QStringLiteral("E"));
            else
                cell = ScoreCell::text(QStringLiteral("%1.5").arg(score));
            sheet.setScore(a, s, cell);
        }
    }
    return sheet;
}
} // namespace

const GradeSheet& benchSheet(int students, int assignments)
{
    // A std::map leaves its entries in place when others are added, so references returned earlier
    // stay valid.
    static std::map<std::pair<int, int>, GradeSheet> sheets;
    auto [it, added] = sheets.try_emplace({students, assignments});
    if (added)
        it->second = makeSheet(students, assignments);
    return it->second;
}
