#pragma once

#include <QString>

struct CommandContext;

// Tools > Fill In a Gradebook File...: fills the sheet's scores into the
// gradebook file that a school's learning system exported, as qlytool fill
// does, so that the teacher uploads it back instead of typing every score
// again. Asks for the downloaded file and for the text an excused score is
// written as ("EX" offered), shows the plan (what is filled, which columns
// go with which assignments, and what matches nothing) and only then asks
// where to save the filled file (the downloaded name with "-filled" offered,
// in its folder). Cancel at any step writes nothing; the sheet never
// changes. A file that cannot be read or filled is told, with what was
// expected.
void fillGradebook(CommandContext& context);

// The name offered for the filled file: the downloaded file's path with
// "-filled" before its extension ("Grades.csv" gives "Grades-filled.csv").
QString filledFileName(const QString& downloaded);
