#pragma once

struct CommandContext;

// The assignment entries of the Options menu. Each marks the sheet as
// changed before its first question, changes the sheet only when its
// dialogue completes, and then refreshes the sheet.
void addAssignment(CommandContext& context);
void editAssignment(CommandContext& context);
void removeAssignment(CommandContext& context);
