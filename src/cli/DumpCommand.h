#pragma once

#include "CliCommand.h"

// The "dump" entry of qlytool's command table.
CliCommand dumpCommand();
