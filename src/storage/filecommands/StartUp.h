#pragma once

struct CommandContext;

// The parts of the main window's load that do not draw. The window runs, in
// order: its layout; startUpSettings; the glyphs and canvases; startUpSheet;
// its late placement; a refresh. Nothing here reports: a step that fails
// ends that step only and the values it would set keep what they held.

// Creates the Grades folder, clears the changed mark, reads the settings
// files (grading scale with its defaults, school, teacher, recent files with
// entry 1 cut to its file name, shown in the File menu) and sets the save
// mode to SaveAs.
void startUpSettings(CommandContext& context);

// Empties the sheet (its title stays) and settles the print font: the stored
// default font when the file holds a complete one, else the font dialog's
// current font, which is then written as the default.
void startUpSheet(CommandContext& context);
