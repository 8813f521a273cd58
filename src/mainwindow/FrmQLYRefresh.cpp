// The one routine that brings the display into line with the sheet, and the
// scroll bars and headings that call it.

#include "FrmQLY.h"

#include "ClickableLabel.h"
#include "GlyphGrid.h"
#include "GradeCalculation.h"
#include "Headings.h"
#include "ListLabel.h"
#include "SheetSurface.h"
#include "TextColumn.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>

namespace {

} // namespace

// Every step reads the scroll positions when it uses them: a range change in
// step 1 can run a scroll handler, and with it a whole inner refresh, before
// the steps after it go on.
void FrmQLY::refreshSheet()
{
    // Closing releases the drawing resources, and the steps below use the glyph grid without a
    // check.
    if (m_closing)
        return;
    setScrollRanges();
    m_glyphGrid->blankGrid();
    writeStudentColumn();
    writeNumberColumn();
    writeAssignmentList();
    if (m_topListAssignment != 0)
        m_glyphGrid->drawAssignmentNumbers(m_document.sheet.assignmentCount(), m_leftAssignment);
    m_glyphGrid->drawScoreCells(m_document.sheet, m_topStudent, m_leftAssignment);
    recalcAndDraw();
}

// Each bar's last position fills its area exactly, and positions count from 1, with 0 for an empty
// sheet. When everything fits, minimum and maximum are both 1 and the bar cannot move.
void FrmQLY::setScrollRanges()
{
    const int students = m_document.sheet.studentCount();
    const int assignments = m_document.sheet.assignmentCount();
    const int extra = m_layout.extraColumns;

    // The ranges are opened to the full counts before the minimums rise and the maximums are
    // narrowed. When a first entry arrives, raising the minimum moves the bar from 0 to 1, and its
    // handler then takes over the new position.
    m_hsbA->setMaximum(assignments);
    m_vsbA->setMaximum(assignments);
    m_vsbS->setMaximum(students);
    // Later moves of these two bars in this method reach the members through the scroll handlers.
    // The list's position is not copied here and relies on vsbA_Change alone.
    m_topStudent = m_vsbS->value();
    m_leftAssignment = m_hsbA->value();

    m_hsbA->setMinimum(assignments == 0 ? 0 : 1);
    m_vsbA->setMinimum(assignments == 0 ? 0 : 1);
    m_vsbS->setMinimum(students == 0 ? 0 : 1);
    if (students > 0 && students <= visibleRows)
        m_vsbS->setMaximum(1);
    if (assignments > 0 && assignments <= 10 + extra)
        m_hsbA->setMaximum(1);
    if (assignments > 0 && assignments <= 5 + extra)
        m_vsbA->setMaximum(1);
    // With 25 students the last position is 6, which shows students 6 to 25 in the twenty rows.
    if (students > visibleRows)
        m_vsbS->setMaximum(students - 19);
    // Ten columns plus the extra ones are visible: 30 assignments and no extras give 21, showing
    // 21 to 30.
    if (assignments > 10 + extra)
        m_hsbA->setMaximum(assignments - 9 - extra);
    if (assignments > 5 + extra)
        m_vsbA->setMaximum(assignments - 4 - extra);
}

void FrmQLY::writeStudentColumn()
{
    const GradeSheet& sheet = m_document.sheet;
    const bool nameMode = m_lblStudent->text() == Headings::studentName;
    QStringList lines;
    for (int i = m_topStudent; i <= m_topStudent + visibleRows - 1; ++i) {
        // Positions count from 1 but the sheet's indexes from 0, hence i - 1 below. Positions
        // outside the sheet are skipped, so a top position of 0 is harmless.
        if (i < 1 || i > sheet.studentCount())
            continue;
        if (nameMode) {
            // The name is read back from the text box, so a length limit on that box shortens it;
            // an alias is listed as it is.
            m_txtTruncateS->setText(sheet.studentName(i - 1));
            lines << m_txtTruncateS->text();
        } else {
            lines << sheet.studentAlias(i - 1);
        }
    }
    m_txtS->setColumnText(lines.join(QLatin1Char('\n')));
}

void FrmQLY::writeNumberColumn()
{
    // The number and rank lists share one column. The heading's text decides which of the two
    // writers fills it, and the other returns early.
    if (m_lblSN->text() != Headings::number)
        return;
    const int students = m_document.sheet.studentCount();
    QStringList lines;
    if (students > 0) {
        const int position = m_vsbS->value();
        lines << QString::number(position);
        for (int k = 2; k <= visibleRows && k <= students; ++k)
            lines << QString::number(position + k - 1);
    }
    m_txtSN->setColumnText(lines.join(QLatin1Char('\n')));
}

void FrmQLY::writeAssignmentList()
{
    const GradeSheet& sheet = m_document.sheet;
    const int first = m_topListAssignment;
    // Position 0 means nothing is listed yet, and a position past the end can remain after the
    // sheet shrinks; both clear all three columns.
    if (first == 0 || first > sheet.assignmentCount()) {
        m_lblAN->setText(QString());
        m_txtA->setColumnText(QString());
        m_txtAV->setColumnText(QString());
        return;
    }
    QStringList numbers{QStringLiteral("#") + QString::number(first)};
    QStringList names;
    QStringList values;
    if (!sheet.assignmentName(first - 1).isEmpty()) {
        names << sheet.assignmentName(first - 1);
        values << QString::number(sheet.assignmentValue(first - 1));
    }
    // With no extra columns, a first assignment of 3 lists 3 to 7, the same five lines that the
    // bar's maximum in setScrollRanges counts on.
    for (int k = first + 1; k <= first + 4 + m_layout.extraColumns; ++k) {
        if (k > sheet.assignmentCount())
            break;
        numbers << QStringLiteral("#") + QString::number(k);
        if (!sheet.assignmentName(k - 1).isEmpty()) {
            names << sheet.assignmentName(k - 1);
            values << QString::number(sheet.assignmentValue(k - 1));
        }
    }
    m_lblAN->setText(numbers.join(QLatin1Char('\n')));
    m_txtA->setColumnText(names.join(QLatin1Char('\n')));
    m_txtAV->setColumnText(values.join(QLatin1Char('\n')));
}

void FrmQLY::recalcAndDraw()
{
    // The recalculation fills m_figures, which the caption, the grid and the rank list below all
    // read, so it must come first. Copying the canvases comes last so that the window gets the
    // finished drawing.
    recalcSheet(m_document.sheet, m_settings.gradingScale, m_figures);
    m_lblClassAvg->setText(m_figures.classAverageCaption);
    m_glyphGrid->drawFigures(m_figures, m_topStudent, m_leftAssignment);
    writeRankList();
    copyCanvasesToWindow();
}

void FrmQLY::writeRankList()
{
    if (m_lblSN->text() != Headings::rank)
        return;
    // The first line is the student shown in the first grid row.
    m_txtSN->setColumnText(GlyphGrid::rankList(m_figures, m_vsbS->value()).join(QLatin1Char('\n')));
}

void FrmQLY::copyCanvasesToWindow()
{
    m_surface->showCanvases();
}

void FrmQLY::hsbA_Change()
{
    // The entry box lies over one cell of the grid as it stood, so it is hidden before the cells
    // move beneath it.
    hideEntryField();
    m_leftAssignment = m_hsbA->value();
    refreshSheet();
}

void FrmQLY::vsbA_Change()
{
    hideEntryField();
    m_topListAssignment = m_vsbA->value();
    refreshSheet();
}

void FrmQLY::vsbS_Change()
{
    hideEntryField();
    m_topStudent = m_vsbS->value();
    refreshSheet();
}

void FrmQLY::lblStudent_Click()
{
    // The heading's text is itself the record of the mode, and writeStudentColumn compares it
    // again, so the heading must change before the refresh.
    const bool toAliases = m_lblStudent->text() == Headings::studentName;
    Headings::show(m_lblStudent, toAliases ? Headings::studentAlias : Headings::studentName,
                   toAliases);
    refreshSheet();
}

void FrmQLY::lblSN_Click()
{
    const bool toRanks = m_lblSN->text() == Headings::number;
    Headings::show(m_lblSN, toRanks ? Headings::rank : Headings::number, toRanks);
    refreshSheet();
}
