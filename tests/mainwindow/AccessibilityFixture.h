#pragma once

#include "WindowFixture.h"

#include "ScoreGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

// A window read as assistive technology reads it, through Qt's
// accessibility interfaces: the grid's table, its cells and headers.
class AccessibilityFixture : public WindowFixture
{
protected:
    ScoreGrid* grid() const { return m_window->findChild<ScoreGrid*>(QStringLiteral("grid")); }
    QAccessibleInterface* table() const { return QAccessible::queryAccessibleInterface(grid()); }
    QAccessibleTableInterface* tableOf() const { return table()->tableInterface(); }
    QString text(int row, int column) const
    {
        QAccessibleInterface* cell = tableOf()->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    QString rowHeader(int row) const
    {
        const auto headers = tableOf()->cellAt(row, 0)->tableCellInterface()->rowHeaderCells();
        return headers.size() == 1 ? headers[0]->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    QString columnHeader(int column) const
    {
        const auto headers =
            tableOf()->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
        return headers.size() == 1 ? headers[0]->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    // The key to whatever has the focus, and what it sends on the event loop.
    static void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }

    // 30 students and 15 assignments; the first student's name is longer
    // than the names column shows, the first three assignments show the
    // forms of their headers, the first student's cells every kind of cell.
    static GradeSheet classSheet()
    {
        GradeSheet sheet = makeSheet(30, 15);
        sheet.setStudentName(0, QStringLiteral("Adams-Whitfield, Olivia"));
        sheet.setAssignmentName(0, QStringLiteral("Quiz 1"));
        sheet.setAssignmentName(1, QStringLiteral("Bonus"));
        sheet.setAssignmentValue(1, 1);
        sheet.setAssignmentName(2, QString());
        sheet.setAssignmentValue(2, 20);
        sheet.setScore(0, 0, ScoreCell::whole(8));
        sheet.setScore(1, 0, ScoreCell::real(7.5));
        sheet.setScore(2, 0, ScoreCell::text(QStringLiteral("E")));
        sheet.setScore(3, 0, ScoreCell());
        return sheet;
    }
};
