#pragma once

struct CommandContext;

// For a changed sheet, asks whether to save it and saves it on Yes. Returns
// true when the sheet may be discarded: it was not changed, the teacher said
// No, or the save succeeded. A question closed without an answer, and a save
// that was asked for and did not happen (the dialog cancelled, the write
// failed), return false, so the caller keeps the sheet.
bool offerToSave(CommandContext& context);

// Exit: asks "Are you sure you want to exit?". True when the teacher said
// Yes; the window then closes, and its closing offers to save.
bool confirmExit(CommandContext& context);
