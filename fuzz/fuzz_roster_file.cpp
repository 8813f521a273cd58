// Feeds arbitrary bytes to the roster side file reader. Whatever it accepts
// must write out and read back as the same roster, and its entries must give
// a sample sheet's students the same IDs and e-mails after the roster is
// made anew from them, with as many entries belonging to no one.
#include "RosterFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

GradeSheet sampleSheet()
{
    GradeSheet sheet;
    sheet.appendStudent(QStringLiteral("Kim"), QStringLiteral("K1"));
    sheet.appendStudent(QStringLiteral("Kim"), QStringLiteral("K1"));
    sheet.appendStudent(QStringLiteral("Lee, Ann"), QString());
    sheet.appendStudent(QString(), QString());
    return sheet;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Roster roster;
    QString error;
    if (!parseRoster(bytes, roster, &error)) {
        if (error.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    QByteArray encoded;
    Roster again;
    if (!encodeRoster(roster, encoded, &error) || !parseRoster(encoded, again, &error) ||
        again != roster)
        std::abort();

    static const GradeSheet sheet = sampleSheet();
    const std::vector<StudentContact> contacts = roster.contacts(sheet);
    const Roster rebuilt = roster.withContacts(sheet, contacts);
    if (rebuilt.contacts(sheet) != contacts)
        std::abort();
    // Each entry that was no one's is still there and still no one's.
    const std::vector<int> owners = roster.studentOfEntries(sheet);
    const std::vector<int> rebuiltOwners = rebuilt.studentOfEntries(sheet);
    std::vector<RosterEntry> strays, rebuiltStrays;
    for (size_t e = 0; e < owners.size(); ++e) {
        if (owners[e] < 0)
            strays.push_back(roster.entries()[e]);
    }
    for (size_t e = 0; e < rebuiltOwners.size(); ++e) {
        if (rebuiltOwners[e] < 0)
            rebuiltStrays.push_back(rebuilt.entries()[e]);
    }
    if (strays != rebuiltStrays)
        std::abort();
    return 0;
}
