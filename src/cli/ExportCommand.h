/*
 * Declares the function that hands out one CliCommand for the caller.
 */
#pragma once

#include "CliCommand.h"

CliCommand exportCommand();
