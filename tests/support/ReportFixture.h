#pragma once

#include "GradeCalculation.h"
#include "GradeSheet.h"
#include "QtPrinters.h"
#include "ReportInput.h"
#include "SheetFigures.h"

#include <QDateTime>
#include <QLocale>

#include <ostream>

// A small class: two named students and one without a name; five
// assignments, one without a name and one worth 0 points; Bo is excused
// from the quiz.
//
//              Quiz/10  Test/20  ""/5  Lab/3  Bonus/0   total
//  Baker, Ann      8       17      3     2       2      32/38  84.2 C  rank 1
//  Cole, Bo        E       15.0    4     1       0      20/28  71.4 D  rank 2
//  ""              5        0      5     3    "abc"     13/38  34.2 F  rank 3
struct ReportFixture
{
    GradeSheet sheet;
    SheetFigures figures;

    ReportFixture()
    {
        sheet.setTitle(QStringLiteral("Math - 1"));
        sheet.appendStudent(QStringLiteral("Baker, Ann"), QStringLiteral("Ann"));
        sheet.appendStudent(QStringLiteral("Cole, Bo"), QStringLiteral("Bo"));
        sheet.appendStudent(QString(), QStringLiteral("X"));
        const struct
        {
            const char* name;
            qint16 value;
            ScoreCell cells[3];
        } columns[] = {
            {"Quiz", 10, {ScoreCell::whole(8), ScoreCell::text("E"), ScoreCell::whole(5)}},
            {"Test", 20, {ScoreCell::whole(17), ScoreCell::real(15), ScoreCell::whole(0)}},
            {"", 5, {ScoreCell::whole(3), ScoreCell::whole(4), ScoreCell::whole(5)}},
            {"Lab", 3, {ScoreCell::whole(2), ScoreCell::whole(1), ScoreCell::whole(3)}},
            {"Bonus", 0, {ScoreCell::whole(2), ScoreCell::whole(0), ScoreCell::text("abc")}},
        };
        for (const auto& column : columns) {
            sheet.appendAssignment(QString::fromUtf8(column.name), column.value);
            const int a = sheet.assignmentCount() - 1;
            for (int s = 0; s < 3; ++s)
                sheet.setScore(a, s, column.cells[s]);
        }
        recalc();
    }

    void recalc() { figures = recalcSheet(sheet, GradingScale()); }

    ReportInput input(const QString& school = QStringLiteral("Lincoln High"),
                      const QString& teacher = QStringLiteral("Ms Gray")) const
    {
        return {sheet,
                figures,
                school,
                teacher,
                PrintFont{QStringLiteral("Arial"), 12},
                QDateTime(QDate(2026, 12, 18), QTime(9, 30, 0)),
                QLocale::c()};
    }
};

// A sheet of `students` students "Student 01".. and `assignments`
// assignments "A1".. worth 10, every score 7.
inline GradeSheet generatedSheet(int students, int assignments)
{
    GradeSheet sheet;
    sheet.setTitle(QStringLiteral("Big"));
    for (int s = 1; s <= students; ++s)
        sheet.appendStudent(QStringLiteral("Student %1").arg(s, 2, 10, QLatin1Char('0')),
                            QStringLiteral("S%1").arg(s));
    for (int a = 1; a <= assignments; ++a) {
        sheet.appendAssignment(QStringLiteral("A%1").arg(a), 10);
        for (int s = 0; s < students; ++s)
            sheet.setScore(a - 1, s, ScoreCell::whole(7));
    }
    return sheet;
}
