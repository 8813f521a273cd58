#pragma once

#include "CliResult.h"

#include <QStringList>

// qlytool report: lays out report N (or stats) of a sheet into a PDF or a
// plain text file, with the window's layout code and fonts. It runs in the
// report module (see ReportModule.h), under the application it makes.
CliResult runReport(const QStringList& arguments);
