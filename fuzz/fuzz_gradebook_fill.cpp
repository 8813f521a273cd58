// Feeds arbitrary bytes to the gradebook filler over a small sheet with a
// roster. Whatever it accepts must write back with every field it did not
// fill unchanged, byte for byte, and the line ends between the records as
// they were; a field it filled holds one of the sheet's scores as written,
// and it counts exactly the fields whose text changed.
#include "CsvText.h"
#include "GradeExport.h"
#include "GradebookFill.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

GradeSheet sampleSheet()
{
    GradeSheet sheet;
    sheet.appendAssignment(QStringLiteral("Quiz 1"), 10);
    sheet.appendAssignment(QStringLiteral("Quiz 1"), 5);
    sheet.appendAssignment(QStringLiteral("Essay"), 20);
    sheet.appendStudent(QStringLiteral("Adams, Kim"), QStringLiteral("K1"));
    sheet.appendStudent(QStringLiteral("Kim Adams"), QString());
    sheet.appendStudent(QStringLiteral("Lee, Ann"), QString());
    sheet.appendStudent(QStringLiteral("Ng"), QStringLiteral("7"));
    sheet.setScore(0, 0, ScoreCell::real(7.5));
    sheet.setScore(1, 1, ScoreCell::text(QStringLiteral("E")));
    sheet.setScore(2, 2, ScoreCell::text(QStringLiteral("=a,\"b")));
    sheet.setScore(0, 3, ScoreCell());
    sheet.setScore(2, 3, ScoreCell::text(QStringLiteral("\u00e9")));
    return sheet;
}

QByteArray spanBytes(const QByteArray& bytes, const Csv::FieldSpan& span)
{
    return bytes.mid(span.begin, span.end - span.begin);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    static const GradeSheet sheet = sampleSheet();
    static const Roster roster(
        {{QStringLiteral("Adams, Kim"), QStringLiteral("K1"), {QStringLiteral("S1"), QString()}}});
    FillOptions options;
    FillPlan plan;
    QString error;
    if (!planFill(bytes, sheet, roster, options, plan, &error)) {
        if (error.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }

    Csv::Layout before;
    Csv::Layout after;
    if (!Csv::readLayout(bytes, before, &error) ||
        !Csv::readLayout(plan.filledBytes, after, &error) ||
        before.records.size() != after.records.size() || before.delimiter != after.delimiter)
        std::abort();
    QSet<QString> written{options.excusedText};
    QSet<int> filledColumns;
    for (const FillPlan::Column& column : plan.columns) {
        filledColumns.insert(column.column);
        for (int s = 0; s < sheet.studentCount(); ++s)
            written.insert(
                exportCellField(sheet.score(column.assignment, s), before.delimiter == u';'));
    }

    const QByteArray& filled = plan.filledBytes;
    int changed = 0;
    for (size_t r = 0; r < before.records.size(); ++r) {
        const Csv::LaidOutRecord& was = before.records[r];
        const Csv::LaidOutRecord& is = after.records[r];
        if (is.fields.size() < was.fields.size())
            std::abort();
        // What stands between one record and the next is as it was.
        if (r + 1 < before.records.size() &&
            bytes.mid(was.spans.back().end,
                      before.records[r + 1].spans.front().begin - was.spans.back().end) !=
                filled.mid(is.spans.back().end,
                           after.records[r + 1].spans.front().begin - is.spans.back().end))
            std::abort();
        for (qsizetype f = 0; f < is.fields.size(); ++f) {
            const QString old = f < was.fields.size() ? was.fields[f] : QString();
            if (f < was.fields.size() &&
                spanBytes(bytes, was.spans[size_t(f)]) == spanBytes(filled, is.spans[size_t(f)]))
                continue;
            // A field added to a short line may stay empty; a field that
            // changed is a filled column's, on a line after the heads, and
            // holds a score as written.
            if (r > 0 && f >= was.fields.size() && is.fields[f].isEmpty())
                continue;
            if (r == 0 || !filledColumns.contains(int(f)))
                std::abort();
            if (!written.contains(is.fields[f]) || is.fields[f] == old)
                std::abort();
            ++changed;
        }
    }
    if (changed != plan.filled || bytes.left(3) != filled.left(3))
        std::abort();
    return 0;
}
