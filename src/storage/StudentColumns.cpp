/*
 * Finds the columns of a CSV file that describe students by their heads, and reads names and
 * fields from its rows. Heads are compared through csvKey, so the known heads above the functions
 * must be written in lower case.
 */
#include "StudentColumns.h"

#include "CsvText.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {

const QSet<QString> nameHeads{QStringLiteral("student"), QStringLiteral("name"),
                              QStringLiteral("student name"), QStringLiteral("full name")};
const QSet<QString> lastNameHeads{QStringLiteral("last name"), QStringLiteral("surname")};
const QString firstNameHead = QStringLiteral("first name");
// In the order of preference, not the file's.
const std::array<QString, 7> idHeads{QStringLiteral("sis user id"),
                                     QStringLiteral("student id"),
                                     QStringLiteral("id number"),
                                     QStringLiteral("orgdefinedid"),
                                     QStringLiteral("sis login id"),
                                     QStringLiteral("username"),
                                     QStringLiteral("id")};
const QSet<QString> emailHeads{QStringLiteral("email"), QStringLiteral("email address")};
const QString aliasHead = QStringLiteral("alias");

} // namespace

QString plainCsvText(const QString& field)
{
    return Csv::unguardFormula(field).trimmed();
}

QString csvKey(const QString& field)
{
    // A head such as " Student ID " becomes "student id".
    return plainCsvText(field).toCaseFolded();
}

StudentColumns findStudentColumns(const QStringList& heads)
{
    StudentColumns columns;
    // Starts one past the last rank, so any known id head beats it.
    int idRank = int(idHeads.size());
    // Keeps the leftmost column when several heads mean the same thing.
    auto takeFirst = [](int& column, int c) {
        if (column < 0)
            column = c;
    };
    for (int c = 0; c < heads.size(); ++c) {
        const QString key = csvKey(heads[c]);
        if (nameHeads.contains(key))
            takeFirst(columns.name, c);
        else if (lastNameHeads.contains(key))
            takeFirst(columns.lastName, c);
        else if (key == firstNameHead)
            takeFirst(columns.firstName, c);
        else if (emailHeads.contains(key))
            takeFirst(columns.email, c);
        else if (key == aliasHead)
            takeFirst(columns.alias, c);
        const auto rank = std::find(idHeads.begin(), idHeads.end(), key) - idHeads.begin();
        // A lower rank wins wherever it stands: "ID" (rank 6) followed by "SIS User ID" (rank 0)
        // moves the id to the second column. Equal heads keep the first.
        if (rank < idRank) {
            idRank = int(rank);
            columns.id = c;
        }
    }
    // Last and first name count only as a pair, and only when there is no column for the full
    // name.
    if (columns.name >= 0 || columns.lastName < 0 || columns.firstName < 0)
        columns.lastName = columns.firstName = -1;
    return columns;
}

bool isStudentHead(const QString& head)
{
    // Must know the same heads as findStudentColumns.
    const QString key = csvKey(head);
    return nameHeads.contains(key) || lastNameHeads.contains(key) || key == firstNameHead ||
           emailHeads.contains(key) || key == aliasHead ||
           std::find(idHeads.begin(), idHeads.end(), key) != idHeads.end();
}

QString StudentColumns::nameOf(const QStringList& fields) const
{
    if (name >= 0)
        return plainFieldAt(fields, name);
    QStringList parts{plainFieldAt(fields, lastName), plainFieldAt(fields, firstName)};
    // Dropping empty parts avoids a stray comma: "Smith" and "Ann" give "Smith, Ann", "Smith"
    // alone stays "Smith".
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

QString plainFieldAt(const QStringList& fields, int column)
{
    // A column that was not found (-1) or a row shorter than the heads gives an empty text.
    return column >= 0 && column < fields.size() ? plainCsvText(fields[column]) : QString();
}
