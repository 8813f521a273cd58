#pragma once

#include "GradeSheet.h"
#include "Roster.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Filling a sheet's scores into the gradebook file a school's learning
// system exported, so that the teacher uploads it back instead of typing
// every score twice. planFill reads the file, matches its lines to the
// sheet's students and its columns to the sheet's assignments and works out
// the filled file without writing anything; writeFilledGradebook then saves
// it. qlytool fill takes both steps; a dialogue shows the plan between them.
//
// Only the fields filled change: every other byte of the file (fields,
// quotes, lines, line ends, encoding, byte-order mark, delimiter) stays as
// it was.
//
// Columns: line 1 holds the heads, compared trimmed and without regard to
// case. The name and ID columns are found as the import finds them
// (StudentColumns) and are never assignment columns. A head is an
// assignment's when it is its name, or its name in one of the learning
// systems' wrappings: "Quiz 1 (48213)", "Quiz 1 Points Grade <Numeric
// MaxPoints:10>", "Quiz: Quiz 1 (Real)"; the k-th head of a name is the
// sheet's k-th assignment of that name.
//
// Lines: a Points Possible line and a line without a name and an ID are
// kept as they are. A line's student is the one whose school ID (in the
// roster; the alias on a sheet without school IDs) is the line's ID, else
// the one whose full name is the line's ("Last, First" and "First Last"
// match each other) and who has no other school ID. A line that matches no
// student, or several, is kept as it is and listed.
struct FillOptions
{
    QString excusedText = QStringLiteral("EX"); // what an excused score ("E") is written as
};

struct FillPlan
{
    struct Column
    {
        QString head;       // trimmed, as the file has it
        int column = 0;     // the file's column (0-based)
        int assignment = 0; // the sheet's assignment (0-based)
    };
    struct PointsDifference
    {
        QString head;
        int assignment = 0;
        QString filePoints; // the point value the file gives, as it gives it
    };
    struct UnmatchedLine
    {
        int line = 0; // the record's number, the head line being 1
        QString reason;
    };

    int filled = 0;              // fields written
    int unchanged = 0;           // matched fields that already held what would be written
    std::vector<Column> columns; // the columns filled, in file order
    // Columns filled whose point value in the file (on a Points Possible
    // line, or "MaxPoints:10" in the head) is not the assignment's.
    std::vector<PointsDifference> pointsDiffer;
    QStringList studentsNotInFile;              // in sheet order
    std::vector<UnmatchedLine> linesNotMatched; // in file order
    QStringList assignmentsNotInFile;           // in sheet order

    QByteArray filledBytes; // the file as it is to be written
};

// The largest gradebook file read: a class's is far smaller.
inline constexpr qint64 maxGradebookBytes = 64 * 1024 * 1024;

// The bytes of the gradebook file at `path`, a regular file of at most
// maxGradebookBytes bytes, or nothing with *error saying why.
std::optional<QByteArray> readGradebookFile(const QString& path, QString* error);

// The plan for filling the sheet's scores into the gradebook file's bytes.
// False with *error saying what was expected when the bytes are not CSV
// text, when the head line has neither a name nor an ID column, when no
// column is one of the sheet's assignments, when the file has more student
// lines than a sheet has room for, or when a value to be written cannot be
// held by the file's encoding.
bool planFill(const QByteArray& gradebook, const GradeSheet& sheet, const Roster& roster,
              const FillOptions& options, FillPlan& plan, QString* error);

// Saves the filled file at `path` through the program's safe save; on
// failure the file keeps its old content and *error says why.
bool writeFilledGradebook(const QString& path, const FillPlan& plan, QString* error);
