#pragma once

#include <QString>

struct CommandContext;

// What the sheet file dialogs share: the filter and the folder they open in.
namespace SheetFileDialogs {
inline const QString filter = QStringLiteral("Gradesheet|*.qly");

// The Grades folder of the application folder, with a closing separator.
QString folder(const CommandContext& context);

// Where a recent-file entry's text points: a bare file name (entry 1 is cut
// to one at start-up) is a file of the Grades folder, anything else is used
// as it stands.
QString resolveSheetPath(const CommandContext& context, const QString& text);
} // namespace SheetFileDialogs
