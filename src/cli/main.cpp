#include "BuildCommand.h"
#include "CliDispatch.h"
#include "DumpCommand.h"
#include "FiguresCommand.h"
#include "SettingsCommand.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    // One entry per command; the usage text is made from this table.
    const std::vector<CliCommand> commands = {
        dumpCommand(),
        buildCommand(),
        figuresCommand(),
        settingsCommand(),
    };

    CliResult result = dispatchCommand(commands, QCoreApplication::arguments().mid(1));
    if (result.exitCode == CliResult::exitSuccess) {
        std::fwrite(result.output.constData(), 1, size_t(result.output.size()), stdout);
        if (std::fflush(stdout) != 0) {
            result = CliResult::failure(QStringLiteral("standard output"),
                                        QStringLiteral("cannot be written"));
        }
    }
    const QByteArray errorText = result.errorText.toUtf8();
    std::fwrite(errorText.constData(), 1, size_t(errorText.size()), stderr);
    return result.exitCode;
}
