#pragma once

#include "CliCommand.h"

// The "report" entry of qlytool's command table. It lays out its report
// with fonts, so qlytool runs it under a QGuiApplication.
CliCommand reportCommand();
