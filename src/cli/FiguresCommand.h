#pragma once

#include "CliCommand.h"

// The "figures" entry of qlytool's command table.
CliCommand figuresCommand();
