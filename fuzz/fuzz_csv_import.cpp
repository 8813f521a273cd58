// Feeds arbitrary bytes to the CSV reader and the import plan over a small
// sheet. Whatever the reader accepts must write out and read back field for
// field; every plan must apply, and the sheet it gives must still be a sheet
// the file can store, with exactly the students and assignments it added.
#include "CsvText.h"
#include "GradeImport.h"
#include "RosterFile.h"
#include "SheetFile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

GradeSheet sampleSheet()
{
    GradeSheet sheet;
    sheet.appendAssignment(QStringLiteral("Quiz 1"), 10);
    sheet.appendAssignment(QStringLiteral("Quiz 1"), 5);
    sheet.appendAssignment(QStringLiteral("=Lab"), 20);
    sheet.appendStudent(QStringLiteral("Kim"), QStringLiteral("K1"));
    sheet.appendStudent(QStringLiteral("Kim"), QStringLiteral("K2"));
    sheet.appendStudent(QStringLiteral("Lee, Ann"), QStringLiteral("7"));
    sheet.setScore(0, 0, ScoreCell::real(7.5));
    sheet.setScore(1, 1, ScoreCell::text(QStringLiteral("E")));
    sheet.setScore(2, 2, ScoreCell());
    return sheet;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto shared = std::make_shared<Csv::Table>();
    Csv::Table& table = *shared;
    QString error;
    if (!Csv::readTable(bytes, table, &error)) {
        if (error.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }

    // The table reads as the text parser reads the same text.
    std::vector<QStringList> rows;
    for (qsizetype r = 0; r < table.size(); ++r) {
        rows.push_back(table.fields(r));
        for (qsizetype c = 0; c < table.fieldCount(r); ++c) {
            if (table.isBlank(r, c) != table.field(r, c).trimmed().isEmpty())
                std::abort();
        }
    }
    std::vector<Csv::Record> direct;
    const QString text = Csv::decode(bytes);
    if (!Csv::parse(text, table.delimiter, direct, &error) || direct.size() != rows.size())
        std::abort();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (direct[r].fields != rows[r] || direct[r].line != table.line(qsizetype(r)))
            std::abort();
    }
    std::vector<Csv::Record> again;
    if (!Csv::parse(Csv::decode(Csv::encode(rows, table.delimiter)), table.delimiter, again,
                    &error) ||
        again.size() != rows.size())
        std::abort();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (again[r].fields != rows[r])
            std::abort();
    }

    static const GradeSheet before = sampleSheet();
    static const Roster roster({{QStringLiteral("Kim"),
                                 QStringLiteral("K2"),
                                 {QStringLiteral("S2"), QStringLiteral("kim@example.org")}}});
    ImportPlan plan;
    if (!planImport(before, roster, shared, plan, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    int written = 0;
    forEachImportedCell(before, plan, [&](int, int, const ScoreCell&) { ++written; });
    GradeSheet after = before;
    Roster afterRoster = roster;
    applyImport(after, afterRoster, plan);
    QByteArray encoded;
    if (!encodeSheet(after, encoded, &error))
        std::abort(); // nothing unstorable got in
    if (after.studentCount() != before.studentCount() + plan.studentsAdded.size() ||
        after.assignmentCount() != before.assignmentCount() + plan.assignmentsAdded.size() ||
        plan.scoresSet != written || plan.scoresChanged.size() > size_t(written) ||
        plan.idsSet != int(plan.contactWrites.size()))
        std::abort();
    // The roster after the import writes out and reads back as it is.
    QByteArray rosterBytes;
    Roster reread;
    if (!encodeRoster(afterRoster, rosterBytes, &error) ||
        !parseRoster(rosterBytes, reread, &error) || reread != afterRoster)
        std::abort();
    return 0;
}
