#pragma once

#include "GradeSheet.h"
#include "SheetFigures.h"

#include <QByteArray>
#include <QChar>
#include <QString>

// The grade table that spreadsheets and school systems import: the heads,
// a Points Possible line, then one line per student with its cells and its
// figures. The window's Export and qlytool export write it.
struct ExportOptions
{
    QChar delimiter = u',';
    bool decimalComma = false; // numbers with a decimal comma (with a semicolon delimiter)
};

// The text written for one cell, before the formula guard and quoting: empty
// for an empty cell, the digits of a whole number, the number text of a real
// number, a text as it stands.
QString exportCellText(const ScoreCell& cell, bool decimalComma);
// The field written for one cell before quoting: its text, with the formula
// guard when it is a text.
QString exportCellField(const ScoreCell& cell, bool decimalComma);

// The file's bytes: UTF-8 with a byte-order mark, CR LF line ends; text
// fields (names, aliases, assignment names, text cells) carry their formula
// guard. `figures` are the sheet's own; a student not graded yet has empty
// percent, grade and rank fields.
QByteArray exportGrades(const GradeSheet& sheet, const SheetFigures& figures,
                        const ExportOptions& options);

// Saves the table at `path` through the program's safe save, written as it
// is made; on failure the file keeps its old content and *error says why.
bool writeGradesFile(const QString& path, const GradeSheet& sheet, const SheetFigures& figures,
                     const ExportOptions& options, QString* error);
