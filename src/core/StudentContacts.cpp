/*
 * Holds contacts by student place through changes, then rebuilds a roster from them and the
 * unmatched entries set aside at the start.
 */
#include "StudentContacts.h"

#include <utility>

StudentContacts::StudentContacts(const Roster& roster, const GradeSheet& sheet)
    : m_contacts(roster.contacts(sheet)), m_unmatched(roster.unmatchedEntries(sheet))
{
}

void StudentContacts::reorder(const std::vector<int>& order)
{
    std::vector<StudentContact> reordered;
    reordered.reserve(order.size());
    // Each place may appear only once in order, as its contact is moved out: {2, 0, 1} puts the
    // third student first.
    for (const int from : order)
        reordered.push_back(std::move(m_contacts[size_t(from)]));
    m_contacts = std::move(reordered);
}

Roster StudentContacts::roster(const GradeSheet& sheet) const
{
    return Roster::forStudents(sheet, m_contacts, m_unmatched);
}
