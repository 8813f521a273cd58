#pragma once

#include "CliResult.h"

#include <QStringList>

class QCoreApplication;

// Between qlytool and its report module. Laying a report out measures text
// in the print fonts, which takes Qt Gui and what it brings (fontconfig,
// FreeType, HarfBuzz, the platform plugin); so that every other command
// starts on Qt Core alone, "report" lives in a module of its own
// (qlytool-report.so), which qlytool loads only when asked for a report.
struct ReportModule
{
    // The application a report is laid out under: a QGuiApplication on the
    // offscreen platform, with the reports' faces. Made before anything else
    // of Qt, in place of qlytool's QCoreApplication.
    QCoreApplication* (*makeApplication)(int& argc, char** argv);
    // "report" on the arguments after its name.
    CliResult (*run)(const QStringList& arguments);
};

// The one function of the module that qlytool looks up, by this name.
inline constexpr const char reportModuleEntryName[] = "qlytoolReportModule";
extern "C" const ReportModule* qlytoolReportModule();

// The module's file, beside qlytool in the build tree.
inline constexpr const char reportModuleFileName[] = "qlytool-report.so";
