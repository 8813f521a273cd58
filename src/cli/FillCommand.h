/*
 * Declares the function that returns the fill command's table entry.
 */
#pragma once

#include "CliCommand.h"

CliCommand fillCommand();
