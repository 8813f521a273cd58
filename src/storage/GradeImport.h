#pragma once

#include "CsvText.h"
#include "GradeSheet.h"
#include "Roster.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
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
    struct ContactWrite
    {
        int student = 0;
        StudentContact contact; // the student's ID and e-mail after the import
    };
    std::vector<NewStudent> newStudents;
    std::vector<NewAssignment> newAssignments;
    std::vector<ContactWrite> contactWrites;

    // Where the cells come from: the plan holds no copy of the file's
    // scores, they are read again from the table when the plan is carried
    // out (see forEachImportedCell). Each line that goes to a student, and
    // each column that goes to an assignment, in the order of the file.
    struct LineTarget
    {
        qint32 record = 0; // in the table
        qint32 student = 0;
    };
    struct ColumnTarget
    {
        qint32 column = 0;
        qint32 assignment = 0;
    };
    std::shared_ptr<const Csv::Table> table;
    std::vector<LineTarget> lines;
    std::vector<ColumnTarget> columns;
    int sheetStudents = 0; // the counts of the sheet the plan is for
    int sheetAssignments = 0;
    bool decimalComma = false; // the file writes numbers with a decimal comma

    bool changesSheet() const
    {
        return !newStudents.empty() || !newAssignments.empty() || scoresSet > 0;
    }
    bool changesRoster() const { return !contactWrites.empty(); }
};

// The plan for merging `table` into `sheet`, whose students' IDs and
// e-mails are in `roster`. False with *error saying what was expected when
// the table has no column that names the students, or when the sheet would
// hold more students or assignments than a sheet can.
// `progress` is told how far the planning is; when it asks to stop,
// planImport returns false with an empty *error.
bool planImport(const GradeSheet& sheet, const Roster& roster,
                std::shared_ptr<const Csv::Table> table, ImportPlan& plan, QString* error,
                const ProgressReport& progress = {});

// What became of planning the import of a CSV file.
enum class ImportFileOutcome {
    Planned,
    NotRead,    // the file cannot be read, or is larger than Csv::maxFileBytes
    NotPlanned, // its text is no table to import (see readTable and planImport)
    Stopped,    // the progress asked to stop
};

// Csv::readFile and Csv::readTable in one, as planImportFile reads the file
// (Planned: the table is read): `progress` is told how far the two have come
// together (of a total of 2000), *error why it failed.
ImportFileOutcome readImportTable(const QString& path, std::shared_ptr<const Csv::Table>& table,
                                  QString* error, const ProgressReport& progress = {});

// Csv::readFile, Csv::readTable and planImport in one, as the window's
// Import and qlytool import read a file: `progress` is told how far the
// three have come together (of a total of 3000), *error why it failed.
ImportFileOutcome planImportFile(const QString& path, const GradeSheet& sheet, const Roster& roster,
                                 ImportPlan& plan, QString* error,
                                 const ProgressReport& progress = {});

// Calls `visit` with each cell the plan writes (student, assignment, the
// cell), in the order of the file. `sheet` is the sheet the plan was made
// for, as it was then, or grown by the plan's students and assignments.
// `progress`, when given, is told how many lines are done, and stops the
// visits when it asks to (then false is returned).
bool forEachImportedCell(
    const GradeSheet& sheet, const ImportPlan& plan,
    const std::function<void(int student, int assignment, const ScoreCell& cell)>& visit,
    const ProgressReport& progress = {});

// Carries out a plan made for this very sheet and roster: the new
// assignments go at the end, the cells are written, the IDs and e-mails go
// to the roster, and when students were added the students are sorted by
// name as Add Student sorts them. Cells that the file leaves empty for an
// added student or assignment are empty. `progress` is told how many of the
// plan's lines are written; when it asks to stop, applyImport returns false
// and leaves the sheet and the roster half done, so a caller that may stop
// it works on copies.
bool applyImport(GradeSheet& sheet, Roster& roster, const ImportPlan& plan,
                 const ProgressReport& progress = {});

// The cell a field of the file stands for (the field is not empty): a whole
// number in 16 bits, another number as a real number, "E", "EX" or
// "excused" (in any letter case) as "E", any other text as a text cell. A field that carries the
// formula guard is the text after it. `decimalComma`: a comma is read as the decimal point.
ScoreCell importedCell(const QString& field, bool decimalComma);
