#pragma once

#include "GradeSheet.h"
#include "ScoreCell.h"

#include <QString>

#include <vector>

// Small sheets written as tables of cells, for the tests of the figures and
// the statistics: w(8), r(7.5) and t("E") are the three kinds of cell.
namespace SheetTables {

inline ScoreCell w(qint16 v)
{
    return ScoreCell::whole(v);
}
inline ScoreCell r(double v)
{
    return ScoreCell::real(v);
}
inline ScoreCell t(const char* text)
{
    return ScoreCell::text(QString::fromLatin1(text));
}

// One assignment per value, named "Work 1", "Work 2", ...; students[s][a] is
// student s's cell on assignment a.
inline GradeSheet sheetOf(const std::vector<qint16>& values,
                          const std::vector<std::vector<ScoreCell>>& students)
{
    GradeSheet sheet;
    for (size_t a = 0; a < values.size(); ++a)
        sheet.appendAssignment(QStringLiteral("Work %1").arg(a + 1), values[a]);
    for (const auto& cells : students) {
        sheet.appendStudent(QStringLiteral("S"), QStringLiteral("S"));
        for (size_t a = 0; a < cells.size(); ++a)
            sheet.setScore(int(a), sheet.studentCount() - 1, cells[a]);
    }
    return sheet;
}

} // namespace SheetTables
