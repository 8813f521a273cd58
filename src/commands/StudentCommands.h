#pragma once

struct CommandContext;

// The student entries of the Options menu. Each marks the sheet as changed
// before its first question, changes the sheet only when its dialogue
// completes, and then sorts the students by name and refreshes the sheet.
void addStudent(CommandContext& context);
void editStudent(CommandContext& context);
void removeStudent(CommandContext& context);
