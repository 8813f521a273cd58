#pragma once

struct CommandContext;

// Writes the sheet to its file. In SaveAs mode, or while the sheet has no
// file, the save-file dialog asks for the name first (".qly" is added to a
// name that does not end in it, as askSaveFileName does). Returns true only when
// the sheet was written; after a cancelled dialog or a failed write the sheet
// stays marked as changed, and a failed write keeps the previous file path,
// caption and file on disk.
bool saveSheet(CommandContext& context);

// Save As: always asks for a file name.
bool saveSheetAs(CommandContext& context);
