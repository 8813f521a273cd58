/*
 * Makes two white canvases as wide as the layout's grid and drops them again on release; loading
 * again replaces both.
 */
#include "GridDrawing.h"

void GridDrawing::load(const WindowLayout& layout)
{
    m_layout = layout;
    m_grid = QImage(layout.gridWidth(), 296, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    m_grid.fill(Qt::white);
    m_bottom = QImage(layout.gridWidth(), 30, QImage::Format_RGB32);
    m_bottom.fill(Qt::white);
}

void GridDrawing::release()
{
    m_grid = QImage();
    m_bottom = QImage();
}

void GridDrawing::blankGrid()
{
}

void GridDrawing::drawAssignmentNumber(int, int)
{
}

void GridDrawing::drawScoreCell(int, int, const ScoreCell&)
{
}

void GridDrawing::drawFigures(const SheetFigures&, int, int, int)
{
}
