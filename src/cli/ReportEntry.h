#pragma once

#include "CliCommand.h"

struct ReportModule;

// The "report" entry of qlytool's command table: its usage, and its run by
// the report module, which qlytool has loaded before it made its
// application. With no module (any other command) the entry only shows in
// the usage.
CliCommand reportCommand(const ReportModule* module);

// Loads the report module: the file beside the running qlytool (the build
// tree), else the one in the installed library folder (lib/<arch>/quillery
// beside bin/). Null with *error saying why when neither loads.
const ReportModule* loadReportModule(QString* error);
