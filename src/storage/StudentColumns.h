#pragma once

#include <QString>
#include <QStringList>

// The columns of a CSV head line that say whom each line is for, as the
// import and the gradebook filler find them. Heads are compared trimmed,
// without a formula guard, and without regard to letter case.
struct StudentColumns
{
    int name = -1;      // the first Student, Name, Student Name or Full Name column
    int lastName = -1;  // else the first Last Name (or Surname) column, together
    int firstName = -1; // with the first First Name column
    // The school ID: of SIS User ID, Student ID, ID number, OrgDefinedId,
    // SIS Login ID, Username and ID, the first in this order that the file
    // has, so that a learning system's own internal ID gives way to the
    // school's.
    int id = -1;
    int email = -1; // the first Email or Email address column
    int alias = -1; // the first Alias column

    bool namesStudents() const { return name >= 0 || lastName >= 0; }
    // The line's full name: its name field, or "Last, First" (the part the
    // line has when it lacks the other), each as plainCsvText gives it.
    QString nameOf(const QStringList& fields) const;
};

// The columns of the head line `heads`. The last and the first name columns
// are both -1 when the file has a name column, or lacks one of the two.
StudentColumns findStudentColumns(const QStringList& heads);

// Whether the head names a column of a kind findStudentColumns looks for (a
// name, an ID, an e-mail or an alias), whether it was chosen or not.
bool isStudentHead(const QString& head);

// A head or a field as it is compared: without the formula guard that
// export puts before a text, trimmed.
QString plainCsvText(const QString& field);

// The field of that column as plainCsvText gives it; empty for a column
// of -1 or past the line's last field.
QString plainFieldAt(const QStringList& fields, int column);

// The comparison key of a head, a name or an ID: plainCsvText, case-folded.
QString csvKey(const QString& field);
