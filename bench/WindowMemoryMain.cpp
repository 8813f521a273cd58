// quillery_window_memory SHEET.qly TYPED: opens the sheet in the gradebook
// window (offscreen, as a sheet named on the command line), then types TYPED
// scores down the first assignment's column as a teacher does, each committed
// with Down, and prints on one line the resident memory of the process in
// kilobytes after opening and after the typing.
//
// A program of its own, so that the memory is the window's alone, not that
// of the benchmark and its other sheets.
#include "FontFaces.h"
#include "MenuCommands.h"
#include "ShownSheet.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace {

// VmRSS of /proc/self/status, in kilobytes.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    useFaceStandIns();
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillery_window_memory SHEET.qly TYPED\n");
        return 2;
    }
    const int typed = QString::fromLocal8Bit(argv[2]).toInt();

    BenchWindow shown;
    MainWindow& window = shown.window;
    openSheetFileCommand(window, QString::fromLocal8Bit(argv[1]));
    QCoreApplication::processEvents();
    if (window.document().sheet.studentCount() <= typed)
        return 1;
    const long opened = residentKilobytes();

    auto* entry = window.findChild<QLineEdit*>(QStringLiteral("txtEnter"));
    QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(165, 20));
    for (int i = 0; i < typed; ++i) {
        QTest::keyClicks(entry, QString::number(1 + i % 9));
        QTest::keyClick(entry, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    if (window.history().stepCount() != typed)
        return 1;
    std::printf("%ld %ld\n", opened, residentKilobytes());
    return 0;
}
