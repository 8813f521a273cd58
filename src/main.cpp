#include "FrmQLY.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillery"));

    FrmQLY window;
    window.formLoad();
    window.show();
    return app.exec();
}
