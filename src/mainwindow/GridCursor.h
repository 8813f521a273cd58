#pragma once

// The keyboard cursor's moves over the grid.
enum class GridMove {
    Left,
    Right,
    Up,
    Down,
    PageUp, // a page of students
    PageDown,
    PageLeft, // a page of assignments
    PageRight,
    RowStart,     // the first assignment
    RowEnd,       // the last assignment
    FirstStudent, // the first student, in the same column
    LastStudent,
};

// The cell the keyboard cursor stands on, numbered from 1 as the teacher
// counts: a student, and either an assignment or one of the four figures
// drawn beside the scores (1 points earned, 2 points possible, 3 percentage,
// 4 letter grade). A figure stays the same figure when assignments come and
// go. All 0 while the sheet has no student.
struct GridCursor
{
    static constexpr int drawnFigures = 4;

    int student = 0;
    int assignment = 0; // 0 on a figure
    int figure = 0;     // 0 on an assignment

    bool operator==(const GridCursor&) const = default;
    bool isValid() const { return student > 0 && (assignment > 0 || figure > 0); }

    // The column counted across the row: assignments 1..A, then the figures.
    int column(int assignments) const { return assignment > 0 ? assignment : assignments + figure; }
    static GridCursor at(int student, int column, int assignments);

    // The cursor after a move on a sheet of `students` and `assignments`;
    // it stops at the edges. A page is `pageRows` students or `pageColumns`
    // assignments.
    GridCursor moved(GridMove move, int students, int assignments, int pageRows,
                     int pageColumns) const;
    // The cursor kept on the sheet after a change of its size: the nearest
    // cell that is still there, the first cell when there was none, none
    // without students.
    GridCursor within(int students, int assignments) const;
};

// The first student and assignment shown in the grid.
struct GridView
{
    int topStudent = 0;
    int leftAssignment = 0;

    bool operator==(const GridView&) const = default;
};

// The view that shows the cursor's cell, moved as little as possible from
// `view`; the figure columns are always shown.
GridView viewShowing(const GridCursor& cursor, GridView view, int assignments, int shownRows,
                     int shownColumns);
