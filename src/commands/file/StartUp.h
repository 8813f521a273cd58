#pragma once

struct CommandContext;

// Two steps of the main window's load that belong to the settings files.
// Neither reports anything: a step that fails ends that step only.

// Cuts recent-file entry 1 down to its bare file name (so it is also stored
// cut when the list is next written) and shows the list in the File menu.
void fillRecentFiles(CommandContext& context);

// The print font: the stored default font when the file holds a complete
// one, which also becomes the font dialog's current font; else the font
// dialog's current font, which is then written as the default.
void settleDefaultPrintFont(CommandContext& context);
