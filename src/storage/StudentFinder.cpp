/*
 * Matches the ID and name of a file's line to a student of the sheet through two hash tables that
 * the constructor fills. find asks the ID table first and turns to the name table when no student
 * holds the ID. Stored values and looked-up values go through the same key functions, so a change
 * to a key rule reaches both sides. The tables list students by position as they were at
 * construction, while aliases are also read from the sheet during find, so the sheet must outlive
 * the finder and keep its students.
 */
#include "StudentFinder.h"

#include "ReasonText.h"

#include <algorithm>

namespace {

QString idKey(const QString& id)
{
    return id.trimmed().toCaseFolded();
}

} // namespace

// "Smith, Ann" and "Ann Smith" both give "ann smith". The outer trim drops the blank that is left
// when one side of the comma is empty, so "Smith," gives "smith".
QString nameKey(const QString& name)
{
    const QString key = name.trimmed().toCaseFolded();
    const qsizetype comma = key.indexOf(u',');
    if (comma < 0)
        return key;
    return (QStringView(key).sliced(comma + 1).trimmed().toString() + u' ' +
            QStringView(key).first(comma).trimmed().toString())
        .trimmed();
}

StudentFinder::StudentFinder(const GradeSheet& sheet, const Roster& roster) : m_sheet(sheet)
{
    const std::vector<StudentContact> contacts = roster.contacts(sheet);
    m_ids.reserve(contacts.size());
    for (const StudentContact& contact : contacts) {
        m_ids.push_back(idKey(contact.id));
        // A single school ID switches the whole sheet from aliases to school IDs, so this loop has
        // to finish before the next one picks its keys.
        m_sheetHasIds = m_sheetHasIds || !m_ids.back().isEmpty();
    }
    for (int s = 0; s < sheet.studentCount(); ++s) {
        // m_ids is read by student number, so the roster's contacts must come one for each
        // student, in sheet order.
        const QString id = m_sheetHasIds ? m_ids[size_t(s)] : idKey(sheet.studentAlias(s));
        // Students without an ID stay out of the table; otherwise they would all seem to share the
        // empty one.
        if (!id.isEmpty())
            m_byId[id].push_back(s);
        m_byName[nameKey(sheet.studentName(s))].push_back(s);
    }
}

int StudentFinder::find(const QString& name, const QString& id, QString* reason) const
{
    const QString kindOfId = m_sheetHasIds ? QStringLiteral("school ID") : QStringLiteral("alias");
    const QString kindOfIds =
        m_sheetHasIds ? QStringLiteral("school IDs") : QStringLiteral("aliases");
    if (!id.isEmpty()) {
        const std::vector<int> holders = m_byId.value(idKey(id));
        if (holders.size() == 1)
            return holders.front();
        // A shared ID ends the search, even if the name would fit just one of its holders.
        if (holders.size() > 1) {
            *reason = QStringLiteral("%1 students of the sheet have the %2 %3")
                          .arg(holders.size())
                          .arg(kindOfId, namedInReason(id));
            return -1;
        }
        if (name.isEmpty()) {
            *reason = QStringLiteral("no student of the sheet has the %1 %2")
                          .arg(kindOfId, namedInReason(id));
            return -1;
        }
    }

    const std::vector<int> named = m_byName.value(nameKey(name));
    std::vector<int> candidates = named;
    if (!id.isEmpty()) {
        // The line's ID is no student's, so a student known by an ID is
        // another student.
        std::erase_if(candidates, [&](int s) {
            return m_sheetHasIds ? !m_ids[size_t(s)].isEmpty()
                                 : !m_sheet.studentAlias(s).trimmed().isEmpty();
        });
    }
    if (candidates.size() == 1)
        return candidates.front();
    // Once neither one nor several candidates are left, a filled `named` means that the ID ruled
    // out each student of that name.
    if (candidates.size() > 1) {
        *reason =
            QStringLiteral("%1 students of the sheet are named %2, and %3")
                .arg(candidates.size())
                .arg(namedInReason(name),
                     id.isEmpty()
                         ? QStringLiteral("the line gives no ID to tell which")
                         : QStringLiteral("none has the %1 %2").arg(kindOfId, namedInReason(id)));
    } else if (named.size() == 1) {
        *reason = QStringLiteral("the student named %1 has another %2 than %3")
                      .arg(namedInReason(name), kindOfId, namedInReason(id));
    } else if (!named.empty()) {
        *reason = QStringLiteral("the %1 students named %2 have other %3 than %4")
                      .arg(named.size())
                      .arg(namedInReason(name), kindOfIds, namedInReason(id));
    } else if (!id.isEmpty()) {
        *reason = QStringLiteral("no student of the sheet has the %1 %2 or the name %3")
                      .arg(kindOfId, namedInReason(id), namedInReason(name));
    } else {
        *reason = QStringLiteral("no student of the sheet is named %1").arg(namedInReason(name));
    }
    return -1;
}
