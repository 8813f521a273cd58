#include "Roster.h"

#include <QHash>

#include <utility>

namespace {

using StudentKey = std::pair<QString, QString>; // full name and alias, exactly

// The students of the sheet under each name and alias, in sheet order.
QHash<StudentKey, std::vector<int>> studentsByKey(const GradeSheet& sheet)
{
    QHash<StudentKey, std::vector<int>> students;
    for (int s = 0; s < sheet.studentCount(); ++s)
        students[{sheet.studentName(s), sheet.studentAlias(s)}].push_back(s);
    return students;
}

} // namespace

std::vector<int> Roster::studentOfEntries(const GradeSheet& sheet) const
{
    // A sheet without school IDs needs no index of its students.
    if (m_entries.empty())
        return {};
    const QHash<StudentKey, std::vector<int>> students = studentsByKey(sheet);
    QHash<StudentKey, size_t> seen;
    std::vector<int> owners;
    owners.reserve(m_entries.size());
    for (const RosterEntry& entry : m_entries) {
        const StudentKey key{entry.name, entry.alias};
        const size_t k = seen[key]++;
        const auto found = students.constFind(key);
        owners.push_back(found != students.constEnd() && k < found->size() ? (*found)[k] : -1);
    }
    return owners;
}

std::vector<int> Roster::entryOfStudents(const GradeSheet& sheet) const
{
    std::vector<int> entries(size_t(sheet.studentCount()), -1);
    const std::vector<int> owners = studentOfEntries(sheet);
    for (size_t e = 0; e < owners.size(); ++e) {
        if (owners[e] >= 0)
            entries[size_t(owners[e])] = int(e);
    }
    return entries;
}

std::vector<StudentContact> Roster::contacts(const GradeSheet& sheet) const
{
    std::vector<StudentContact> contacts(size_t(sheet.studentCount()));
    const std::vector<int> owners = studentOfEntries(sheet);
    for (size_t e = 0; e < owners.size(); ++e) {
        if (owners[e] >= 0)
            contacts[size_t(owners[e])] = m_entries[e].contact;
    }
    return contacts;
}

Roster Roster::withContacts(const GradeSheet& sheet,
                            const std::vector<StudentContact>& contacts) const
{
    return forStudents(sheet, contacts, unmatchedEntries(sheet));
}

std::vector<RosterEntry> Roster::unmatchedEntries(const GradeSheet& sheet) const
{
    std::vector<RosterEntry> unmatched;
    const std::vector<int> owners = studentOfEntries(sheet);
    for (size_t e = 0; e < owners.size(); ++e) {
        if (owners[e] < 0)
            unmatched.push_back(m_entries[e]);
    }
    return unmatched;
}

Roster Roster::forStudents(const GradeSheet& sheet, const std::vector<StudentContact>& contacts,
                           const std::vector<RosterEntry>& unmatched)
{
    // An entry stands for the k-th student of its name and alias, so a
    // student with a contact after others of the same name and alias that
    // have none needs an empty entry for each of them first.
    std::vector<RosterEntry> entries;
    QHash<StudentKey, int> written;  // entries written per name and alias
    QHash<StudentKey, int> students; // students met so far per name and alias
    for (int s = 0; s < sheet.studentCount(); ++s) {
        const StudentKey key{sheet.studentName(s), sheet.studentAlias(s)};
        const int place = students[key]++;
        const StudentContact& contact = contacts[size_t(s)];
        if (contact.isEmpty())
            continue;
        for (int& count = written[key]; count <= place; ++count)
            entries.push_back({key.first, key.second, count == place ? contact : StudentContact()});
    }
    // The entries that belong to no student stay behind every student of
    // their name and alias, so that they still belong to none.
    for (const RosterEntry& entry : unmatched) {
        const StudentKey key{entry.name, entry.alias};
        for (int& count = written[key]; count < students.value(key); ++count)
            entries.push_back({key.first, key.second, StudentContact()});
        entries.push_back(entry);
        ++written[key];
    }
    return Roster(std::move(entries));
}

int rosterTextLength(const QString& text)
{
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++length;
    }
    return length;
}
