#include "CommandLine.h"
#include "FontFaces.h"
#include "MainWindow.h"
#include "PasswordWindow.h"
#include "QtDialogService.h"
#include "WindowHost.h"

#include <QApplication>

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int print(std::FILE* stream, const QString& text, int status)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // --help and --version answer before the application object exists: it
    // needs a display, which a terminal over the network may not have.
    switch (parseCommandLine(argumentsOf(argc, argv)).action) {
    case CommandLine::Action::Help:
        return print(stdout, helpText(), 0);
    case CommandLine::Action::Version:
        return print(stdout, versionText(), 0);
    default:
        break;
    }

    // The design's faces and the interface font come from the Liberation
    // families, whatever else the machine has installed; set before the
    // application resolves its first font.
    useFaceStandIns();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillery"));
    // The menu entry the desktop matches the window to.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillery.Quillery"));

    // The toolkit has taken its own options (-platform, -display, ...) away.
    const CommandLine line = parseCommandLine(app.arguments().mid(1));
    if (line.action == CommandLine::Action::Usage)
        return print(stderr, line.problem + usageText(), 2);

    // The password gate comes first; the main window opens only behind it.
    {
        QtDialogService gateDialogs;
        if (!PasswordWindow::passGate(gateDialogs))
            return 0;
    }

    // New replaces the main window by a fresh one; the host owns it.
    WindowHost host([] { return std::make_unique<MainWindow>(); });
    host.start(line.sheet);
    return app.exec();
}
