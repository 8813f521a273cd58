/*
 * Runs one command of the command line tool and writes its result. The kind of application object
 * is settled first, then the arguments go through the command table, and the result's output goes
 * to stdout and its error text to stderr. The exit code is returned last because a failed write
 * can still turn a success into a failure.
 */
#include "BuildCommand.h"
#include "CliDispatch.h"
#include "DumpCommand.h"
#include "ExportCommand.h"
#include "FiguresCommand.h"
#include "FillCommand.h"
#include "ImportCommand.h"
#include "PolicyCommand.h"
#include "ReportEntry.h"
#include "ReportModule.h"
#include "RosterCommand.h"
#include "SettingsCommand.h"
#include "StatsCommand.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    // Only a report loads what laying out a page takes, and makes its
    // application; every other command starts on Qt Core alone.
    const ReportModule* reportModule = nullptr;
    // Looks at the raw argv because the choice must be made before an application object exists,
    // and QCoreApplication::arguments() needs one.
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        QString error;
        reportModule = loadReportModule(&error);
        if (!reportModule) {
            const QByteArray text =
                CliResult::failure(QString::fromLatin1(reportModuleFileName), error)
                    .errorText.toUtf8();
            std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
            return CliResult::exitFailure;
        }
    }
    const std::unique_ptr<QCoreApplication> app(reportModule
                                                    ? reportModule->makeApplication(argc, argv)
                                                    : new QCoreApplication(argc, argv));

    // One entry per command; the usage text is made from this table.
    const std::vector<CliCommand> commands = {
        dumpCommand(),     buildCommand(),  figuresCommand(),
        settingsCommand(), statsCommand(),  reportCommand(reportModule),
        exportCommand(),   importCommand(), fillCommand(),
        rosterCommand(),   policyCommand(),
    };

    // mid(1) drops the program name, so the command's name comes first.
    CliResult result = dispatchCommand(commands, QCoreApplication::arguments().mid(1));
    if (result.exitCode == CliResult::exitSuccess) {
        bool written = true;
        // A result either writes itself piece by piece through the writer or carries its output as
        // finished bytes. Both ways end in `written`, where a short write counts as failed.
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
        // stdout is buffered, so a full disk may show only at the flush, after each fwrite has
        // succeeded. The flush stands first in the condition so that it runs even when a write has
        // already failed.
        if (std::fflush(stdout) != 0 || !written) {
            result = CliResult::failure(QStringLiteral("standard output"),
                                        QStringLiteral("cannot be written"));
        }
    }
    const QByteArray errorText = result.errorText.toUtf8();
    std::fwrite(errorText.constData(), 1, size_t(errorText.size()), stderr);
    return result.exitCode;
}
