#pragma once

#include "GradeSheet.h"
#include "SideFileState.h"

#include <QString>

#include <vector>

// A student's school ID and e-mail address, which the sheet file has no
// place for. An empty text means none.
struct StudentContact
{
    QString id;
    QString email;

    bool isEmpty() const { return id.isEmpty() && email.isEmpty(); }
    bool operator==(const StudentContact&) const = default;
};

// One entry of a sheet's roster: the student it is for, by the full name and
// the alias exactly as the sheet holds them, and what it holds.
struct RosterEntry
{
    QString name;
    QString alias;
    StudentContact contact;

    bool operator==(const RosterEntry&) const = default;
};

// The school IDs and e-mails of a sheet's students. They live apart from the
// sheet, so that the alias (the pseudonym a posted class list may show)
// never has to carry them.
//
// An entry belongs to the sheet's student with exactly its name and alias:
// the k-th entry of a name and alias to the k-th such student in sheet
// order. An entry that matches no student is kept as it is and ignored.
class Roster
{
public:
    // The longest school ID or e-mail, in characters (Unicode code points).
    static constexpr int maxTextLength = 254;

    Roster() = default;
    explicit Roster(std::vector<RosterEntry> entries) : m_entries(std::move(entries)) {}

    const std::vector<RosterEntry>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }

    // For each student of the sheet, the index of the entry that belongs to
    // it, or -1.
    std::vector<int> entryOfStudents(const GradeSheet& sheet) const;
    // For each entry, the student it belongs to, or -1.
    std::vector<int> studentOfEntries(const GradeSheet& sheet) const;
    // Each student's ID and e-mail (empty for a student without an entry).
    std::vector<StudentContact> contacts(const GradeSheet& sheet) const;

    // The roster that gives the sheet's students these contacts (one per
    // student, in sheet order): an entry for each student with an ID or an
    // e-mail, in sheet order, and after them this roster's entries that
    // match no student of the sheet, which still match none.
    Roster withContacts(const GradeSheet& sheet, const std::vector<StudentContact>& contacts) const;

    // This roster's entries that belong to no student of the sheet, in
    // roster order.
    std::vector<RosterEntry> unmatchedEntries(const GradeSheet& sheet) const;
    // The roster that gives the sheet's students these contacts (one per
    // student, in sheet order): an entry for each student with an ID or an
    // e-mail, in sheet order, and after them the `unmatched` entries, placed
    // so that they match no student of the sheet.
    static Roster forStudents(const GradeSheet& sheet, const std::vector<StudentContact>& contacts,
                              const std::vector<RosterEntry>& unmatched);

    bool operator==(const Roster&) const = default;

private:
    std::vector<RosterEntry> m_entries;
};

// The length of a text as the roster counts it: in Unicode code points.
int rosterTextLength(const QString& text);

// What became of a sheet's roster side file when the sheet was read (a
// refused one leaves the roster empty).
using RosterFileState = SideFileState;
