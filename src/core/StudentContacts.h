#pragma once

#include "GradeSheet.h"
#include "Roster.h"

#include <vector>

// A sheet's roster held by student while a command changes the students, so
// that each student's school ID and e-mail go where the student goes: a
// sort, a removal, a new student or a new name or alias. The roster's
// entries that belonged to no student before the change belong to none
// after it.
//
// Every change of the sheet's students is told here in the same way, in the
// same order; roster() then gives the roster of the sheet as it is.
class StudentContacts
{
public:
    StudentContacts(const Roster& roster, const GradeSheet& sheet);

    const StudentContact& of(int s) const { return m_contacts[size_t(s)]; }
    void set(int s, StudentContact contact) { m_contacts[size_t(s)] = std::move(contact); }

    // A new last student, who has neither an ID nor an e-mail.
    void append() { m_contacts.emplace_back(); }
    // Student s leaves; the later students move up one place.
    void remove(int s) { m_contacts.erase(m_contacts.begin() + s); }
    // The students were put in this order: the student now at place p was
    // at place order[p] (as GradeSheet::sortStudents returns it).
    void reorder(const std::vector<int>& order);

    // The roster that gives each student of `sheet` its contact.
    Roster roster(const GradeSheet& sheet) const;

private:
    std::vector<StudentContact> m_contacts; // one per student, in sheet order
    std::vector<RosterEntry> m_unmatched;   // the entries that matched no student
};
