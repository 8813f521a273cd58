#pragma once

#include <QString>
#include <QUrl>

#include <functional>

struct CommandContext;

// The name of the help text delivered beside the program.
inline const QString helpFileName = QStringLiteral("HowToUseQLY.txt");

// How To Use: hands the help text, as a file URL, to `openUrl` (the desktop's
// viewer for text files, see openInDesktopViewer) and does not wait for it.
// When there is no viewer (`openUrl` returns false), the text is shown in the
// program's own read-only window. A help file that is missing or cannot be
// read is reported.
void howToUse(CommandContext& context, const std::function<bool(const QUrl&)>& openUrl);

// The same for a help text at `path`; an empty path means it was not found.
void showHelpText(CommandContext& context, const QString& path,
                  const std::function<bool(const QUrl&)>& openUrl);

// About: the version and the date it was completed, and a credit line.
void about(CommandContext& context);
