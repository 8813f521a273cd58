#pragma once

struct CommandContext;

// Writes the sheet to its file, then its side files beside it (see
// SheetSideFiles.h). In SaveAs mode, or while the sheet has no file, the
// save-file dialog asks for the name first (".qly" is added to a name that
// does not end in it, as askSaveFileName does). Returns true only when the
// sheet and its side files were written; after a cancelled dialog or a
// failed write the sheet stays marked as changed, and a failed write of the
// sheet keeps the previous file path, caption and file on disk. A side file
// that is not saved is named in a message; the sheet, on disk by then,
// takes its new path.
bool saveSheet(CommandContext& context);

// Save As: always asks for a file name.
bool saveSheetAs(CommandContext& context);
