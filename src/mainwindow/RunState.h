#pragma once

#include "PrintCommand.h"

// What the program keeps for the whole run, across the windows New puts in
// place of each other: the report the last Print chose, and the count of
// wrong old passwords given to Edit Password (the third ends the program).
struct RunState
{
    PrintState print;
    int failedPasswordAttempts = 0;
};
