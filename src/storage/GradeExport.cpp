/*
 * Turns a grade sheet and its worked-out figures into the bytes of a delimited text file. One
 * routine makes the lines and passes them in pieces to a callback, so the same table can be
 * gathered in memory or streamed into a safe save, and a callback that returns false ends the
 * work. The functions for a single cell stand apart from that path: the table writer has its own
 * switch over the cell kinds, so a change to how a kind is written belongs in both.
 */
#include "GradeExport.h"

#include "AskAhead.h"
#include "AtomicSave.h"
#include "CsvText.h"
#include "NumberText.h"

#include <QIODevice>

#include <functional>

namespace {

QString exportNumber(double value, bool decimalComma)
{
    QString text = numberText(value);
    if (decimalComma)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The lines are handed on in pieces of about this many bytes.
constexpr qsizetype pieceSize = 64 * 1024;

// Writes the table line by line, handing each full piece of bytes to
// `write`; false as soon as `write` is.
bool writeTable(const GradeSheet& sheet, const SheetFigures& figures, const ExportOptions& options,
                const std::function<bool(QByteArrayView)>& write)
{
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
    const bool decimalComma = options.decimalComma;
    if (!write(Csv::byteOrderMark()))
        return false;
    Csv::LineWriter out(options.delimiter);

    out.add(u"Student");
    out.add(u"Alias");
    for (int a = 0; a < assignments; ++a)
        out.addText(sheet.assignmentName(a));
    // The import skips columns with these heads as worked-out figures; a head renamed here alone
    // would come back as an assignment.
    for (const char16_t* head :
         {u"Points Earned", u"Points Possible", u"Percent", u"Grade", u"Rank"})
        out.add(head);
    out.endLine();
    out.add(u"Points Possible");
    out.add(QStringView());
    for (int a = 0; a < assignments; ++a)
        out.add(sheet.assignmentValue(a));
    // Empty fields under the five figure heads keep this line as wide as the others: with 3
    // assignments, 2 + 3 + 5 = 10 fields.
    for (int i = 0; i < 5; ++i)
        out.add(QStringView());
    out.endLine();

    for (int s = 0; s < students; ++s) {
        // The texts two students ahead, their characters one ahead.
        AskAhead::texts(sheet, s + 2);
        AskAhead::characters(sheet, s + 1);
        out.addText(sheet.studentName(s));
        out.addText(sheet.studentAlias(s));
        for (const ScoreCell& cell : sheet.studentScores(s)) {
            // Only texts take the formula guard. A guarded -5 would be read back by the import as
            // a text, not a number.
            switch (cell.kind()) {
            case ScoreCell::Kind::Empty:
                out.add(QStringView());
                break;
            case ScoreCell::Kind::Whole:
                out.add(cell.wholeValue());
                break;
            case ScoreCell::Kind::Real:
                out.addNumber(cell.realValue(), decimalComma);
                break;
            case ScoreCell::Kind::Text:
                out.addText(cell.textValue());
                break;
            }
        }
        // Matched by position and not checked: the figures need an entry for each student, in the
        // sheet's order.
        const StudentFigures& figure = figures.students[size_t(s)];
        out.add(figure.pointsEarned);
        out.add(figure.pointsPossible);
        if (decimalComma)
            out.add(QString(figure.percentage).replace(QLatin1Char('.'), QLatin1Char(',')));
        else
            out.add(figure.percentage);
        out.add(figure.letterGrade);
        // A student a grading policy has nothing to grade on yet has no rank.
        if (figure.graded)
            out.add(figure.rank);
        else
            out.add(QStringView());
        out.endLine();
        // Tested only after a whole line, so a piece ends at a line end and may run past pieceSize
        // by part of a line.
        if (out.written().size() >= pieceSize) {
            if (!write(out.written()))
                return false;
            out.clear();
        }
    }
    // Writes what is left below a full piece; for a sheet without students that is the two opening
    // lines.
    return out.written().isEmpty() || write(out.written());
}

} // namespace

QString exportCellText(const ScoreCell& cell, bool decimalComma)
{
    switch (cell.kind()) {
    case ScoreCell::Kind::Empty:
        return QString();
    case ScoreCell::Kind::Whole:
        return QString::number(cell.wholeValue());
    case ScoreCell::Kind::Real:
        return exportNumber(cell.realValue(), decimalComma);
    case ScoreCell::Kind::Text:
        return cell.textValue();
    }
    return QString();
}

QString exportCellField(const ScoreCell& cell, bool decimalComma)
{
    const QString text = exportCellText(cell, decimalComma);
    // The text -5 becomes '-5, while the number -5 stays as it is.
    return cell.kind() == ScoreCell::Kind::Text ? Csv::guardFormula(text) : text;
}

QByteArray exportGrades(const GradeSheet& sheet, const SheetFigures& figures,
                        const ExportOptions& options)
{
    QByteArray bytes;
    // This callback never returns false, so the result of writeTable can be ignored.
    writeTable(sheet, figures, options, [&bytes](QByteArrayView piece) {
        bytes += piece;
        return true;
    });
    return bytes;
}

bool writeGradesFile(const QString& path, const GradeSheet& sheet, const SheetFigures& figures,
                     const ExportOptions& options, QString* error)
{
    return saveAtomically(
        path,
        [&](QIODevice& device, QString* writeError) {
            // A failed write stops the table at that piece, and the false goes back to
            // saveAtomically.
            return writeTable(sheet, figures, options, [&](QByteArrayView piece) {
                return writeAllBytes(device, piece, writeError);
            });
        },
        error);
}
