#pragma once

struct CommandContext;

// Copy Students To This File: after a warning, takes the students and the
// title of another sheet file, keeps this sheet's assignments and empties
// every cell. The sheet still belongs to its own file. A file that cannot be
// read or is damaged is reported and changes nothing.
void copyStudents(CommandContext& context);
