/*
 * Shows the help text and the about box. Help goes through one chain: the file is checked first,
 * then offered to the desktop's viewer, and read here only when that viewer declines. Each failure
 * ends the chain with one critical message.
 */
#include "HelpCommands.h"

#include "AppFolders.h"
#include "CommandContext.h"
#include "RegularFile.h"

#include <QFileInfo>

namespace {
const QString helpTitle = QStringLiteral("How To Use");
// Far more than the help text holds; a larger file is shown cut.
constexpr qint64 helpTextLimit = 1024 * 1024;
const QString aboutTitle = QStringLiteral("About the Quillery");
const QString aboutText =
    QStringLiteral("This version of Quillery, version 2.60, was completed on 6/24/01.\n"
                   "\n"
                   "Brought to Linux with Qt by the Quillery developers.");
} // namespace

void howToUse(CommandContext& context, const std::function<bool(const QUrl&)>& openUrl)
{
    showHelpText(context, programFile(helpFileName), openUrl);
}

void showHelpText(CommandContext& context, const QString& path,
                  const std::function<bool(const QUrl&)>& openUrl)
{
    // A folder of that name also fails isFile. The message names helpFileName rather than the
    // path, which may be empty here.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        context.dialogs.message(
            QStringLiteral("The help text %1 was not found beside the program.").arg(helpFileName),
            DialogService::Buttons::Ok, DialogService::Icon::Critical, helpTitle);
        return;
    }
    if (openUrl(QUrl::fromLocalFile(path)))
        return;
    // No viewer on this desktop: the program shows the text itself.
    QString error;
    const std::optional<QByteArray> text = readRegularFile(path, helpTextLimit, &error);
    if (!text) {
        context.dialogs.message(
            QStringLiteral("The help text %1 could not be read: %2.").arg(path, error),
            DialogService::Buttons::Ok, DialogService::Icon::Critical, helpTitle);
        return;
    }
    // Bytes that are not valid UTF-8, such as a character split at the 1048576-byte limit, become
    // replacement characters, so the rest still shows.
    context.dialogs.showText(helpTitle, QString::fromUtf8(*text));
}

void about(CommandContext& context)
{
    context.dialogs.message(aboutText, DialogService::Buttons::Ok, DialogService::Icon::Information,
                            aboutTitle);
}
