/*
 * Works out where the cursor goes and which part of the grid must then be shown, with plain values
 * and no state of its own. A move first brings the cursor onto the sheet, turns it into one column
 * number across assignments and figures, changes and clamps that, and turns it back.
 */
#include "GridCursor.h"

#include <algorithm>

GridCursor GridCursor::moved(GridMove move, int students, int assignments, int pageRows,
                             int pageColumns) const
{
    const GridCursor from = within(students, assignments);
    if (!from.isValid())
        return from;
    const int lastColumn = assignments + drawnFigures;
    // Without assignments column 1 is the first figure, so RowEnd still lands on a real cell.
    const int lastAssignment = std::max(assignments, 1);
    const int column = from.column(assignments);
    int toStudent = from.student;
    int toColumn = column;
    switch (move) {
    // Assignments and figures form one run of columns: with 10 assignments, left from the first
    // figure goes from 11 to 10.
    case GridMove::Left:
        toColumn = column - 1;
        break;
    case GridMove::Right:
        toColumn = column + 1;
        break;
    case GridMove::Up:
        toStudent = from.student - 1;
        break;
    case GridMove::Down:
        toStudent = from.student + 1;
        break;
    case GridMove::PageUp:
        toStudent = from.student - pageRows;
        break;
    case GridMove::PageDown:
        toStudent = from.student + pageRows;
        break;
    case GridMove::PageLeft:
        toColumn = column - pageColumns;
        break;
    // With 10 assignments and a page of 6, column 8 goes to 10, not 14; from a figure the cursor
    // stays put.
    case GridMove::PageRight:
        // A page to the right stays among the assignments.
        if (column <= assignments)
            toColumn = std::min(column + pageColumns, assignments);
        break;
    case GridMove::RowStart:
        toColumn = 1;
        break;
    case GridMove::RowEnd:
        toColumn = lastAssignment;
        break;
    case GridMove::FirstStudent:
        toStudent = 1;
        break;
    case GridMove::LastStudent:
        toStudent = students;
        break;
    }
    // The early return above ensures at least one student here, so the lower bound never exceeds
    // the upper.
    return at(std::clamp(toStudent, 1, students), std::clamp(toColumn, 1, lastColumn), assignments);
}

GridCursor GridCursor::at(int student, int column, int assignments)
{
    if (column <= assignments)
        return {student, column, 0};
    return {student, 0, column - assignments};
}

GridCursor GridCursor::within(int students, int assignments) const
{
    if (students <= 0)
        return {};
    if (!isValid())
        return at(1, 1, assignments);
    const int s = std::clamp(student, 1, students);
    // Keeps the figure itself, whatever the number of assignments.
    if (figure > 0)
        return {s, 0, std::min(figure, int(drawnFigures))};
    // The last assignment gone: the cursor goes to the nearest one, or to
    // the first figure when none is left.
    return at(s, std::min(assignment, std::max(assignments, 1)), assignments);
}

GridView viewShowing(const GridCursor& cursor, GridView view, int assignments, int shownRows,
                     int shownColumns)
{
    if (!cursor.isValid())
        return view;
    // With 20 rows shown from student 1, student 21 moves the top to 2, just enough to bring it
    // in.
    if (cursor.student < view.topStudent)
        view.topStudent = cursor.student;
    else if (cursor.student >= view.topStudent + shownRows)
        view.topStudent = cursor.student - shownRows + 1;
    // On a figure the assignments do not scroll.
    if (cursor.assignment > 0 && cursor.assignment <= assignments) {
        if (cursor.assignment < view.leftAssignment)
            view.leftAssignment = cursor.assignment;
        else if (cursor.assignment >= view.leftAssignment + shownColumns)
            view.leftAssignment = cursor.assignment - shownColumns + 1;
    }
    return view;
}
