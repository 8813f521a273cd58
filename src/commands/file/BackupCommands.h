#pragma once

struct CommandContext;

// Backup This File: copies the open sheet's file, as last saved, into a
// folder the teacher picks, with its side files (its grading policy and
// roster; nothing else beside it, no lock or temporary file).
void backupThisFile(CommandContext& context);

// Backup All Files: copies every sheet file of the Grades folder whose name
// does not contain "Num" (in any letter case), each with its side files,
// into a folder the teacher picks.
// Every file that is not copied is named in one message, with the reason.
void backupAllFiles(CommandContext& context);
