#include "GradeExport.h"

#include "AtomicSave.h"
#include "CsvText.h"
#include "NumberText.h"

namespace {

QString exportNumber(double value, bool decimalComma)
{
    QString text = numberText(value);
    if (decimalComma)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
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
    return cell.kind() == ScoreCell::Kind::Text ? Csv::guardFormula(text) : text;
}

std::vector<QStringList> exportRows(const GradeSheet& sheet, const SheetFigures& figures,
                                    bool decimalComma)
{
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
    std::vector<QStringList> rows;
    rows.reserve(size_t(students) + 2);

    QStringList heads{QStringLiteral("Student"), QStringLiteral("Alias")};
    QStringList points{QStringLiteral("Points Possible"), QString()};
    for (int a = 0; a < assignments; ++a) {
        heads.append(Csv::guardFormula(sheet.assignmentName(a)));
        points.append(QString::number(sheet.assignmentValue(a)));
    }
    heads << QStringLiteral("Points Earned") << QStringLiteral("Points Possible")
          << QStringLiteral("Percent") << QStringLiteral("Grade") << QStringLiteral("Rank");
    for (int i = 0; i < 5; ++i)
        points.append(QString());
    rows.push_back(heads);
    rows.push_back(points);

    for (int s = 0; s < students; ++s) {
        QStringList row{Csv::guardFormula(sheet.studentName(s)),
                        Csv::guardFormula(sheet.studentAlias(s))};
        for (int a = 0; a < assignments; ++a) {
            const ScoreCell& cell = sheet.score(a, s);
            const QString text = exportCellText(cell, decimalComma);
            row.append(cell.kind() == ScoreCell::Kind::Text ? Csv::guardFormula(text) : text);
        }
        const StudentFigures& figure = figures.students[size_t(s)];
        QString percentage = figure.percentage;
        if (decimalComma)
            percentage.replace(QLatin1Char('.'), QLatin1Char(','));
        row << QString::number(figure.pointsEarned) << QString::number(figure.pointsPossible)
            << percentage << figure.letterGrade
            << (figure.graded ? QString::number(figure.rank) : QString());
        rows.push_back(row);
    }
    return rows;
}

QByteArray exportGrades(const GradeSheet& sheet, const SheetFigures& figures,
                        const ExportOptions& options)
{
    return Csv::encode(exportRows(sheet, figures, options.decimalComma), options.delimiter);
}

bool writeGradesFile(const QString& path, const GradeSheet& sheet, const SheetFigures& figures,
                     const ExportOptions& options, QString* error)
{
    return saveBytesAtomically(path, exportGrades(sheet, figures, options), error);
}
