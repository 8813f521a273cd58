#pragma once

#include "CliCommand.h"

// The "policy" entry of qlytool's command table.
CliCommand policyCommand();
