#pragma once

#include "CliCommand.h"

// The "stats" entry of qlytool's command table.
CliCommand statsCommand();
