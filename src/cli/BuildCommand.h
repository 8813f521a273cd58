#pragma once

#include "CliCommand.h"

// The "build" entry of qlytool's command table.
CliCommand buildCommand();
