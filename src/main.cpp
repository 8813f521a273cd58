#include "FrmQLY.h"
#include "WindowHost.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillery"));

    WindowHost host([] { return std::make_unique<FrmQLY>(); });
    host.start();
    return app.exec();
}
