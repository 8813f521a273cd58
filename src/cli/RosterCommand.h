/*
 * Declares the function that builds the "roster" entry of qlytool's command table.
 */
#pragma once

#include "CliCommand.h"

CliCommand rosterCommand();
