/*
 * Declares the function that returns the import command's table entry.
 */
#pragma once

#include "CliCommand.h"

CliCommand importCommand();
