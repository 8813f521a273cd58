#pragma once

#include "ClassStatistics.h"
#include "SheetDocument.h"
#include "SheetFigures.h"
#include "StatisticsCharts.h"

#include <QImage>
#include <QWidget>

#include <vector>

class ClassChartsView;
class QDialogButtonBox;
class QLabel;
class QScrollArea;
class QPushButton;
class QTableWidget;

// The Class Statistics window: the class figures at the top, the letter
// grades and the histogram of the percentages below them, then one row per
// assignment with its figures and a small box plot on a shared scale, so a
// hard test stands out. It shows the statistics of the sheet and figures it
// was given; refresh() reads them again (the main window calls it after
// every recalculation). Save Picture and Print are the main window's to
// run: the window only asks for them.
//
// Under a grading policy with categories it also shows each category's
// class figures (above the assignments) and a table of the students with
// their percentage in each category and, in words, the scores dropped
// (below them); without one, those tables are hidden.
//
// Escape closes it; Tab goes from the assignments on to the students and
// then the buttons. Its size follows its font: everything above the buttons
// shows whole and scrolls where the screen is too small.
class StatisticsWindow : public QWidget
{
    Q_OBJECT
public:
    StatisticsWindow(const SheetDocument& document, const SheetFigures& figures,
                     QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    // Recomputes the statistics from the sheet and its figures and shows them.
    void refresh();

    const SheetStatistics& statistics() const { return m_statistics; }
    const StatisticsCharts::BoxScale& boxScale() const { return m_boxScale; }

    // The two charts as the window draws them, at its size and pixel ratio,
    // under a caption that names the sheet (by its name rule) and today.
    QImage chartsPicture() const;
    // The same as PNG bytes.
    QByteArray chartsPng() const;

    QSize sizeHint() const override;

signals:
    void savePictureRequested();
    void printRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    // The captions over the figures take a lighter shade of the text colour.
    void showCaptionColours();
    // The width a column of the table needs for its head and its cells.
    int columnWidth(int column) const;
    void showClassFigures();
    void showAssignments();
    // The categories' figures and the students by category, under a grading
    // policy with categories; hidden otherwise.
    void showPolicyTables();

    const SheetDocument& m_document;
    const SheetFigures& m_figures;
    SheetStatistics m_statistics;
    StatisticsCharts::BoxScale m_boxScale;

    QLabel* m_heading = nullptr;
    std::vector<QLabel*> m_figureNames;
    std::vector<QLabel*> m_figureValues;
    ClassChartsView* m_charts = nullptr;
    QLabel* m_categoriesHeading = nullptr;
    QTableWidget* m_categories = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_studentsHeading = nullptr;
    QTableWidget* m_students = nullptr;
    QScrollArea* m_scroll = nullptr; // everything above the buttons
    QDialogButtonBox* m_buttons = nullptr;
};
