#pragma once

#include "CsvText.h"
#include "GradeSheet.h"
#include "Roster.h"

#include <QString>
#include <QStringList>

#include <vector>

// Merging a roster or a grade table (a CSV table) into a sheet. planImport
// works out everything the import would do and why it leaves out what it
// leaves out, without touching the sheet; applyImport then carries the plan
// out. The window's Import and qlytool import share both steps.
//
// The columns (StudentColumns): a Student, Name, Student Name or Full Name
// column names the student, or a Last Name (or Surname) and a First Name
// column, joined as "Last, First"; an Alias column gives the alias; the ID
// column and an Email column give the school ID and the e-mail, which go to
// the sheet's roster, never to the alias (the alias is the pseudonym a
// posted class list may show). Points Earned, Points Possible, Percent,
// Grade and Rank are worked out, so they are not read, and neither are the
// columns of those kinds that are not chosen. Every other column is an
// assignment: the sheet's assignment of that name, else a new one at the
// end whose point value comes from the Points Possible line. Heads are
// matched trimmed and without regard to case.
struct ImportPlan
{
    struct Change
    {
        QString student;
        QString assignment;
        QString from; // the cell as the grid shows it
        QString to;
    };
    struct Refusal
    {
        int line = 0; // the line of the file (the head line is 1)
        QString reason;
    };

    QStringList studentsAdded;    // in the order of the file
    QStringList assignmentsAdded; // likewise
    int scoresSet = 0;            // every cell the import writes
    // The cells written that held another value before; never a cell of a
    // student or an assignment that the import adds.
    std::vector<Change> scoresChanged;
    std::vector<Refusal> refused; // in the order of the lines
    QStringList ignoredColumns;   // heads of the columns not read, in file order
    // Students whose school ID or e-mail the import changes (an empty field
    // leaves them as they are).
    int idsSet = 0;

    // What applyImport carries out. Student indices from the sheet's
    // student count on name the added students in order, and likewise for
    // assignments.
    struct NewStudent
    {
        QString name;
        QString alias;
    };
    struct NewAssignment
    {
        QString name;
        qint16 value = 0;
    };
    struct CellWrite
    {
        int student = 0;
        int assignment = 0;
        ScoreCell cell;
    };
    struct ContactWrite
    {
        int student = 0;
        StudentContact contact; // the student's ID and e-mail after the import
    };
    std::vector<NewStudent> newStudents;
    std::vector<NewAssignment> newAssignments;
    std::vector<CellWrite> writes;
    std::vector<ContactWrite> contactWrites;

    bool changesSheet() const
    {
        return !newStudents.empty() || !newAssignments.empty() || !writes.empty();
    }
    bool changesRoster() const { return !contactWrites.empty(); }
};

// The plan for merging `table` into `sheet`, whose students' IDs and
// e-mails are in `roster`. False with *error saying what was expected when
// the table has no column that names the students, or when the sheet would
// hold more students or assignments than a sheet can.
bool planImport(const GradeSheet& sheet, const Roster& roster, const Csv::Table& table,
                ImportPlan& plan, QString* error);

// Carries out a plan made for this very sheet and roster: the new
// assignments go at the end, the cells are written, the IDs and e-mails go
// to the roster, and when students were added the students are sorted by
// name as Add Student sorts them. Cells that the file leaves empty for an
// added student or assignment are empty.
void applyImport(GradeSheet& sheet, Roster& roster, const ImportPlan& plan);

// The cell a field of the file stands for (the field is not empty): a whole
// number in 16 bits, another number as a real number, "E", "EX" or
// "excused" (in any letter case) as "E", any other text as a text cell. A field that carries the
// formula guard is the text after it. `decimalComma`: a comma is read as the decimal point.
ScoreCell importedCell(const QString& field, bool decimalComma);
