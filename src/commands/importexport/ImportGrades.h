#pragma once

struct CommandContext;

// Tools > Import Students or Grades...: asks for a CSV file, reads it, and
// shows the plan of the import (what is added and set, every score that
// changes, every refused line, every column not read) before anything
// changes. Import merges the file into the sheet as qlytool import does and
// redraws it; Cancel leaves the sheet as it is. A file that cannot be read
// or imported is told, with what was expected, and changes nothing.
void importGrades(CommandContext& context);
