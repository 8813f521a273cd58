#pragma once

#include "GradeSheet.h"
#include "JsonWriter.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Sheet JSON, the grade sheet as qlytool prints and reads it:
//   {"title": "...",
//    "students": [{"name": "...", "alias": "..."}, ...],
//    "assignments": [{"name": "...", "value": 10}, ...],
//    "scores": [[cell, ...], ...]}      scores[a][s], one array per assignment
// where a cell is {"kind": "empty"}, {"kind": "int", "value": 8},
// {"kind": "real", "value": 7.5} or {"kind": "text", "value": "E"}.

// False with *error naming the first cell (assignment by assignment) that
// holds a real number JSON cannot write (infinite or not a number); such a
// sheet is never printed, since null would change the cell.
bool checkSheetJsonWritable(const GradeSheet& sheet, QString* error);

// Writes the sheet as Sheet JSON, keys in sorted order; the sheet has passed
// checkSheetJsonWritable.
void writeSheetJson(const GradeSheet& sheet, JsonWriter& out);

// Reads Sheet JSON. False with *error naming the place ("students[1].alias:
// ...") when the text is not JSON, does not match the schema, has more than
// 32767 students or assignments, or a whole number or point value outside
// 16 bits; `sheet` is then untouched. Whether the texts fit the file is the
// sheet file writer's concern.
bool sheetFromJson(const QByteArray& text, GradeSheet& sheet, QString* error);
bool sheetFromJson(const QJsonObject& json, GradeSheet& sheet, QString* error);
