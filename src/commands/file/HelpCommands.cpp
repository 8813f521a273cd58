#include "HelpCommands.h"

#include "AppFolders.h"
#include "CommandContext.h"

#include <QFileInfo>

namespace {
const QString helpTitle = QStringLiteral("How To Use");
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
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        context.dialogs.message(
            QStringLiteral("The help text %1 was not found beside the program.").arg(helpFileName),
            DialogService::Buttons::Ok, DialogService::Icon::Critical, helpTitle);
        return;
    }
    if (!openUrl(QUrl::fromLocalFile(path))) {
        context.dialogs.message(
            QStringLiteral("No program could be started to show the help text %1.").arg(path),
            DialogService::Buttons::Ok, DialogService::Icon::Critical, helpTitle);
    }
}

void about(CommandContext& context)
{
    context.dialogs.message(aboutText, DialogService::Buttons::Ok, DialogService::Icon::Information,
                            aboutTitle);
}
