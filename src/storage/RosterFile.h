#pragma once

#include "Roster.h"

#include <QByteArray>
#include <QString>

// The roster side file of a sheet: its students' school IDs and e-mails as
// UTF-8 JSON beside the sheet ("Grades/Math.qly" has
// "Grades/Math.roster.json"):
//
//   { "students": [ { "name": "Adams, Kim", "alias": "K1", "id": "S001",
//                     "email": "kim@example.org" } ] }
//
// Each entry has a "name" and an "alias" text; "id" and "email" are
// optional texts of at most Roster::maxTextLength characters. A key not
// named here, a value of another type or a text too long refuses the file.

// The largest roster file read; a roster that would be larger is not written.
inline constexpr qint64 maxRosterFileBytes = 64 * 1024 * 1024;

// Where the roster of the sheet at `sheetPath` lives.
QString rosterFilePath(const QString& sheetPath);

// The roster the JSON bytes hold. False with *error saying what was expected.
bool parseRoster(const QByteArray& bytes, Roster& roster, QString* error);
// The roster as its file's bytes. False with *error when it would be larger
// than a roster file may be.
bool encodeRoster(const Roster& roster, QByteArray& bytes, QString* error);

// Reads the roster file at `path` into `roster`: Absent (no file there; the
// roster is empty), Read, or Refused with *error saying why (a file that is
// not a regular file, cannot be read, is too large or does not hold a
// roster; the roster is then empty).
RosterFileState readRosterFile(const QString& path, Roster& roster, QString* error);

// Saves the roster as the file at `path` through the program's safe save;
// on failure the file keeps its old content and *error says why. An empty
// roster is written only over a file that is already there, so a sheet
// whose students have no IDs gets no side file.
bool writeRosterFile(const QString& path, const Roster& roster, QString* error);
