// The report module's side: what qlytool calls once it has loaded it.
#include "ReportModule.h"

#include "ReportCommand.h"
#include "ReportFile.h"

#include <QGuiApplication>

namespace {

QCoreApplication* makeReportApplication(int& argc, char** argv)
{
    // Laying out measures text in the print fonts, which takes a GUI
    // application; qlytool shows no window, so it runs offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries qlytool's own one-line messages only, not the
    // platform's notes (such as a missing XDG_RUNTIME_DIR).
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    useReportFaces(); // the same faces as the window's reports
    return new QGuiApplication(argc, argv);
}

} // namespace

extern "C" Q_DECL_EXPORT const ReportModule* qlytoolReportModule()
{
    static const ReportModule module{makeReportApplication, runReport};
    return &module;
}
