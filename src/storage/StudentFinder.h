#pragma once

#include "GradeSheet.h"
#include "Roster.h"

#include <QHash>
#include <QString>

#include <vector>

// Finds the sheet's student a line of a gradebook file is for, by the
// line's ID and name. IDs are compared trimmed and without regard to case;
// names the same way, where "Last, First" and "First Last" match each other
// (split at the first comma).
//
// A line with an ID is the student whose school ID (from the roster) it is;
// on a sheet where no student has a school ID, the student whose alias it
// is. Otherwise the line is the student of its name, provided that, when
// the line has an ID, that student has no school ID (and, on a sheet
// without school IDs, an empty alias): a student known by another ID is
// another student.
class StudentFinder
{
public:
    StudentFinder(const GradeSheet& sheet, const Roster& roster);

    // The student (0-based), or -1 with *reason saying why none is: no
    // student has the ID or the name, or more than one has.
    int find(const QString& name, const QString& id, QString* reason) const;

private:
    const GradeSheet& m_sheet;
    std::vector<QString> m_ids; // each student's school ID as a key; empty for none
    bool m_sheetHasIds = false;
    QHash<QString, std::vector<int>> m_byId; // the school ID, or the alias on a sheet without
    QHash<QString, std::vector<int>> m_byName;
};

// The key a full name is compared by: "Last, First" as "first last".
QString nameKey(const QString& name);
