#pragma once

struct CommandContext;

// Copy Students To This File: after a warning, takes the students and the
// title of another sheet file, keeps this sheet's assignments and empties
// every cell. The students bring their school IDs and e-mails from the other
// sheet's roster side file (one that cannot be read is named, and the
// students come without); this sheet's own go with its students. The sheet
// still belongs to its own file. A file that cannot be read or is damaged is
// reported and changes nothing.
void copyStudents(CommandContext& context);
