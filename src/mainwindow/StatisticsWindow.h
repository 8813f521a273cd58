#pragma once

#include "ClassStatistics.h"
#include "SheetDocument.h"
#include "SheetFigures.h"
#include "StatisticsCharts.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// The Class Statistics window: the class figures at the top, the letter
// grades and the histogram of the percentages below them, then one row per
// assignment with its figures and a small box plot on a shared scale, so a
// hard test stands out. It shows the statistics of the sheet and figures it
// was given; refresh() reads them again (the main window calls it after
// every recalculation). Save Picture and Print are the main window's to
// run: the window only asks for them.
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

signals:
    void savePictureRequested();
    void printRequested();

private:
    class ChartsView;

    void createControls();
    void showClassFigures();
    void showAssignments();

    const SheetDocument& m_document;
    const SheetFigures& m_figures;
    SheetStatistics m_statistics;
    StatisticsCharts::BoxScale m_boxScale;

    QLabel* m_heading = nullptr;
    std::vector<QLabel*> m_figureValues;
    ChartsView* m_charts = nullptr;
    QTableWidget* m_table = nullptr;
};
