#pragma once

#include <QString>

struct CommandContext;

// Tools > Export Grades...: asks for the delimiter and the decimal mark
// (offered as the locale writes numbers), then for a file in the save
// dialog (the sheet's name with ".csv" offered in the Grades folder), and
// writes the grade table that qlytool export writes with those options,
// through the safe save. A failure is told and leaves any file there as it
// was. The sheet does not change.
void exportGrades(CommandContext& context);

// The file name offered: the sheet file's name with ".csv" for ".qly", else
// the sheet's title, else "Grades"; characters that a file name cannot hold
// become "_".
QString exportFileName(const CommandContext& context);
