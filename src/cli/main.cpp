#include "BuildCommand.h"
#include "CliDispatch.h"
#include "DumpCommand.h"
#include "ExportCommand.h"
#include "FiguresCommand.h"
#include "FillCommand.h"
#include "ImportCommand.h"
#include "PolicyCommand.h"
#include "ReportCommand.h"
#include "ReportFile.h"
#include "RosterCommand.h"
#include "SettingsCommand.h"
#include "StatsCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    // The report command measures text in the print fonts, which takes a GUI
    // application; qlytool shows no window, so that one runs offscreen.
    const bool needsFonts = argc > 1 && std::strcmp(argv[1], "report") == 0;
    if (needsFonts) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries qlytool's own one-line messages only, not
        // the platform's notes (such as a missing XDG_RUNTIME_DIR).
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }
    if (needsFonts)
        useReportFaces(); // the same faces as the window's reports
    const std::unique_ptr<QCoreApplication> app =
        needsFonts ? std::make_unique<QGuiApplication>(argc, argv)
                   : std::make_unique<QCoreApplication>(argc, argv);

    // One entry per command; the usage text is made from this table.
    const std::vector<CliCommand> commands = {
        dumpCommand(),  buildCommand(),  figuresCommand(), settingsCommand(),
        statsCommand(), reportCommand(), exportCommand(),  importCommand(),
        fillCommand(),  rosterCommand(), policyCommand(),
    };

    CliResult result = dispatchCommand(commands, QCoreApplication::arguments().mid(1));
    if (result.exitCode == CliResult::exitSuccess) {
        bool written = true;
        if (result.writeOutput) {
            JsonWriter out([](const char* data, qsizetype size) {
                return std::fwrite(data, 1, size_t(size), stdout) == size_t(size);
            });
            result.writeOutput(out);
            written = out.finish();
        } else {
            written = std::fwrite(result.output.constData(), 1, size_t(result.output.size()),
                                  stdout) == size_t(result.output.size());
        }
        if (std::fflush(stdout) != 0 || !written) {
            result = CliResult::failure(QStringLiteral("standard output"),
                                        QStringLiteral("cannot be written"));
        }
    }
    const QByteArray errorText = result.errorText.toUtf8();
    std::fwrite(errorText.constData(), 1, size_t(errorText.size()), stderr);
    return result.exitCode;
}
