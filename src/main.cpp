#include "FrmQLY.h"
#include "PasswordWindow.h"
#include "QtDialogService.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillery"));

    // The password gate comes first; the main window opens only behind it.
    {
        QtDialogService gateDialogs;
        if (!PasswordWindow::passGate(gateDialogs))
            return 0;
    }

    FrmQLY window;
    window.formLoad();
    window.show();
    return app.exec();
}
