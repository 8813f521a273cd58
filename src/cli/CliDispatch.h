#pragma once

#include "CliCommand.h"

#include <QStringList>

#include <vector>

// The usage text of a command table: one line per command, in table order.
// The full text (for --help) adds each command's summary and the exit
// statuses; the short one (after wrong usage) points to --help.
QString usageText(const std::vector<CliCommand>& commands, bool full);

// Runs the command named by the first argument. "--help" gives the full
// usage as output; a missing or unknown command, and any wrong usage a
// command reports, give exit status 2 with the complaint and the short
// usage.
CliResult dispatchCommand(const std::vector<CliCommand>& commands, const QStringList& arguments);
