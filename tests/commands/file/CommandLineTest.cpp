/*
 * Checks the command line at two levels: parseCommandLine alone, through a table of arguments and
 * expected results, and the built program, started as a separate process so that its exit status
 * and both output streams can be compared.
 */
#include "CommandLine.h"

#include "QtPrinters.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using Action = CommandLine::Action;

TEST(CommandLine, ReadsASheetOrAnOption)
{
    // The rows also fix precedence: --version wins over an unknown option before it, and after
    // "--" even "--version" is a sheet name.
    const struct
    {
        QStringList arguments;
        Action action;
        QString sheet;
        QString problem;
    } cases[] = {
        {{}, Action::Run, {}, {}},
        {{"Math.qly"}, Action::Run, "Math.qly", {}},
        {{"--", "-odd name.qly"}, Action::Run, "-odd name.qly", {}},
        {{"--help"}, Action::Help, {}, {}},
        {{"-h"}, Action::Help, {}, {}},
        {{"--version"}, Action::Version, {}, {}},
        {{"Math.qly", "--bogus", "--version"}, Action::Version, {}, {}},
        {{"--", "--version"}, Action::Run, "--version", {}},
        {{"--bogus"}, Action::Usage, {}, "quillery: unknown option --bogus\n"},
        {{"Math.qly", "Art.qly"}, Action::Usage, {}, "quillery: opens one sheet at a time\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.sheet, c.sheet);
        EXPECT_EQ(line.problem, c.problem);
    }
}

// The real program answers --version and --help with no display at all
// (where making the window's application object would abort it), and a
// wrong option with the usage and status 2.
TEST(CommandLine, TheProgramAnswersWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test's own environment may name a display or a platform, and the child would inherit it.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    const struct
    {
        QStringList arguments;
        int status;
        QString out;
    } cases[] = {
        {{"--version"}, 0, versionText()},
        {{"--help"}, 0, helpText()},
    };
    for (const auto& c : cases) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLERY_PATH), c.arguments);
        // waitForFinished is also false when the program could not start; the checks below would
        // then mean nothing, so the test stops.
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status);
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()), c.out);
        EXPECT_EQ(program.readAllStandardError(), QByteArray());
    }
    // The loop compares the program with versionText() itself, so only this line pins the actual
    // wording.
    EXPECT_EQ(versionText(), QStringLiteral("quillery 2.60\n"));

    // The wrong option is tried with Qt's offscreen platform, which needs no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUILLERY_PATH), {QStringLiteral("--bogus")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
    // Only the end is compared, which leaves room for other lines printed earlier on the error
    // stream.
    EXPECT_TRUE(QString::fromLocal8Bit(program.readAllStandardError())
                    .endsWith("quillery: unknown option --bogus\n" + usageText()));
}
