#pragma once

#include "CliCommand.h"

// The "settings" entry of qlytool's command table.
CliCommand settingsCommand();
