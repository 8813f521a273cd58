#include "StudentContacts.h"

StudentContacts::StudentContacts(const Roster& roster, const GradeSheet& sheet)
    : m_contacts(roster.contacts(sheet)), m_noOnes(roster.unmatchedEntries(sheet))
{
}

void StudentContacts::reorder(const std::vector<int>& order)
{
    std::vector<StudentContact> reordered;
    reordered.reserve(order.size());
    for (const int from : order)
        reordered.push_back(m_contacts[size_t(from)]);
    m_contacts = std::move(reordered);
}

Roster StudentContacts::roster(const GradeSheet& sheet) const
{
    return Roster::forStudents(sheet, m_contacts, m_noOnes);
}
