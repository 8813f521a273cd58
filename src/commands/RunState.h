#pragma once

#include <QString>

// The report chosen by the last Print command and its option; kept after
// the report, as the next Print sets them anew.
struct PrintState
{
    int reportChoice = 0; // 1..6
    QString reportOption; // report 2: "Name" or "Alias"; report 3: the number's text
};

// What the program keeps for the whole run, across the windows New puts in
// place of each other: the report the last Print chose, the count of wrong
// old passwords given to Edit Password (the third ends the program) and the
// folder the last backup went to.
struct RunState
{
    PrintState print;
    int failedPasswordAttempts = 0;
    QString lastBackupFolder;
};
