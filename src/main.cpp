#include "FontFaces.h"
#include "MainWindow.h"
#include "PasswordWindow.h"
#include "QtDialogService.h"
#include "WindowHost.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The design's faces and the interface font come from the Liberation
    // families, whatever else the machine has installed; set before the
    // application resolves its first font.
    useFaceStandIns();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillery"));
    // The menu entry the desktop matches the window to.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillery.Quillery"));

    // The password gate comes first; the main window opens only behind it.
    {
        QtDialogService gateDialogs;
        if (!PasswordWindow::passGate(gateDialogs))
            return 0;
    }

    // New replaces the main window by a fresh one; the host owns it.
    WindowHost host([] { return std::make_unique<MainWindow>(); });
    host.start();
    return app.exec();
}
