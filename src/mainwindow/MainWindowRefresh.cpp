// The one routine that brings the display into line with the sheet, and the
// scroll bars and headings that call it.

#include "MainWindow.h"

#include "ClickableLabel.h"
#include "FiguresOf.h"
#include "GlyphGrid.h"
#include "Headings.h"
#include "ListLabel.h"
#include "ScoreGrid.h"
#include "SheetSurface.h"
#include "TextColumn.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>

namespace {

// The student column shows the first 15 characters of a name; aliases are
// shown whole.
constexpr int shownNameLength = 15;

QString shownStudentName(const QString& name)
{
    return name.left(shownNameLength);
}

} // namespace

// Every step reads the scroll positions when it uses them: a range change in
// step 1 can run a scroll handler, and with it a whole inner refresh, before
// the steps after it go on.
void MainWindow::refreshSheet()
{
    if (m_closing)
        return;
    setScrollRanges();
    m_glyphGrid->clearCanvases();
    m_glyphGrid->blankGrid();
    writeStudentColumn();
    writeNumberColumn();
    writeAssignmentList();
    if (m_topListAssignment != 0)
        m_glyphGrid->drawAssignmentNumbers(m_document.sheet.assignmentCount(), m_leftAssignment);
    m_glyphGrid->drawScoreCells(m_document.sheet, m_topStudent, m_leftAssignment,
                                blanksNotGraded(m_document.policy));
    recalcAndDraw();
}

void MainWindow::setScrollRanges()
{
    const int students = m_document.sheet.studentCount();
    const int assignments = m_document.sheet.assignmentCount();

    m_assignmentScroll->setMaximum(assignments);
    m_listScroll->setMaximum(assignments);
    m_studentScroll->setMaximum(students);
    m_topStudent = m_studentScroll->value();
    m_leftAssignment = m_assignmentScroll->value();

    m_assignmentScroll->setMinimum(assignments == 0 ? 0 : 1);
    m_listScroll->setMinimum(assignments == 0 ? 0 : 1);
    m_studentScroll->setMinimum(students == 0 ? 0 : 1);
    if (students > 0)
        m_studentScroll->setMaximum(WindowLayout::lastFirstItem(students, visibleRows));
    if (assignments > 0)
        m_assignmentScroll->setMaximum(
            WindowLayout::lastFirstItem(assignments, m_layout.visibleColumns()));
    if (assignments > 0)
        m_listScroll->setMaximum(WindowLayout::lastFirstItem(assignments, m_layout.listLines()));
}

void MainWindow::writeStudentColumn()
{
    const GradeSheet& sheet = m_document.sheet;
    const bool nameMode = m_studentHeadingMode == StudentHeading::Names;
    QStringList lines;
    for (int i = m_topStudent; i <= m_topStudent + visibleRows - 1; ++i) {
        if (i < 1 || i > sheet.studentCount())
            continue;
        lines << (nameMode ? shownStudentName(sheet.studentName(i - 1))
                           : sheet.studentAlias(i - 1));
    }
    m_studentColumn->setColumnText(lines.join(QLatin1Char('\n')));
}

void MainWindow::writeNumberColumn()
{
    if (m_numberHeadingMode != NumberHeading::Numbers)
        return;
    const int students = m_document.sheet.studentCount();
    QStringList lines;
    if (students > 0) {
        const int position = m_studentScroll->value();
        lines << QString::number(position);
        for (int k = 2; k <= visibleRows && k <= students; ++k)
            lines << QString::number(position + k - 1);
    }
    m_studentNumberColumn->setColumnText(lines.join(QLatin1Char('\n')));
}

void MainWindow::writeAssignmentList()
{
    const GradeSheet& sheet = m_document.sheet;
    const int first = m_topListAssignment;
    if (first == 0 || first > sheet.assignmentCount()) {
        m_listNumbers->setText(QString());
        m_listNames->setColumnText(QString());
        m_listValues->setColumnText(QString());
        return;
    }
    QStringList numbers{QStringLiteral("#") + QString::number(first)};
    QStringList names;
    QStringList values;
    if (!sheet.assignmentName(first - 1).isEmpty()) {
        names << sheet.assignmentName(first - 1);
        values << QString::number(sheet.assignmentValue(first - 1));
    }
    for (int k = first + 1; k <= first + m_layout.listLines() - 1; ++k) {
        if (k > sheet.assignmentCount())
            break;
        numbers << QStringLiteral("#") + QString::number(k);
        if (!sheet.assignmentName(k - 1).isEmpty()) {
            names << sheet.assignmentName(k - 1);
            values << QString::number(sheet.assignmentValue(k - 1));
        }
    }
    m_listNumbers->setText(numbers.join(QLatin1Char('\n')));
    m_listNames->setColumnText(names.join(QLatin1Char('\n')));
    m_listValues->setColumnText(values.join(QLatin1Char('\n')));
}

void MainWindow::recalcAndDraw()
{
    updateFigures();
    m_classAverageLabel->setText(m_figures.classAverageCaption);
    m_glyphGrid->drawFigures(m_figures, m_topStudent, m_leftAssignment);
    writeRankList();
    copyCanvasesToWindow();
    m_grid->showView({m_topStudent, m_leftAssignment});
}

// Working the figures out again for the same sheet, scale and grading
// policy would give the same figures, so a refresh that follows no change (a
// scroll, a heading toggle) draws from the ones it has. After a typed score,
// or its undo, only a cell or two changed: the figures are brought up to date
// for those cells, which gives the same figures as working them all out
// again, and costs the same on a large sheet as on a small one.
void MainWindow::updateFigures()
{
    const GradeSheet& sheet = m_document.sheet;
    const quint64 stamp = sheet.contentStamp();
    const bool sameRules =
        m_settings.gradingScale == m_figuresScale && m_document.policy == m_figuresPolicy;
    if (stamp == m_figuresStamp && sameRules)
        return;
    const bool updated =
        sameRules && figuresFollowCells() &&
        m_figureUpdater.update(sheet, m_settings.gradingScale, m_figures, m_figuresStamp);
    if (!updated)
        figuresOf(sheet, m_settings.gradingScale, m_document.policy, m_figures);
    m_figuresStamp = stamp;
    m_figuresScale = m_settings.gradingScale;
    m_figuresPolicy = m_document.policy;
    emit figuresChanged();
}

// Whether the figures may be brought up to date cell by cell: the figures of
// recalcSheet may, since FigureUpdater keeps exactly those; under a grading
// policy they are worked out whole.
bool MainWindow::figuresFollowCells() const
{
    return !m_document.policy;
}

void MainWindow::writeRankList()
{
    if (m_numberHeadingMode != NumberHeading::Ranks)
        return;
    // The first line is the student shown in the first grid row.
    m_studentNumberColumn->setColumnText(
        GlyphGrid::rankList(m_figures, m_studentScroll->value()).join(QLatin1Char('\n')));
}

void MainWindow::copyCanvasesToWindow()
{
    m_surface->showCanvases();
}

void MainWindow::onAssignmentScrolled()
{
    hideEntryField();
    m_leftAssignment = m_assignmentScroll->value();
    refreshSheet();
}

void MainWindow::onListScrolled()
{
    hideEntryField();
    m_topListAssignment = m_listScroll->value();
    refreshSheet();
}

void MainWindow::onStudentScrolled()
{
    hideEntryField();
    m_topStudent = m_studentScroll->value();
    refreshSheet();
}

void MainWindow::onStudentHeadingClicked()
{
    m_studentHeadingMode = m_studentHeadingMode == StudentHeading::Names ? StudentHeading::Aliases
                                                                         : StudentHeading::Names;
    showHeadings();
    refreshSheet();
}

void MainWindow::onStudentNumberHeadingClicked()
{
    m_numberHeadingMode = m_numberHeadingMode == NumberHeading::Numbers ? NumberHeading::Ranks
                                                                        : NumberHeading::Numbers;
    showHeadings();
    refreshSheet();
}
