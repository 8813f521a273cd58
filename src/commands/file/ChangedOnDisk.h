#pragma once

#include <QString>

struct CommandContext;

// What Save does with a sheet file that another program changed since this
// window opened or last saved it (the sheet file or one of its side files).
enum class ReplaceAnswer {
    Replace, // write this window's version over it (also when nothing changed)
    SaveAs,  // ask for another name instead
    Cancel,  // write nothing
};

// Before Save writes the sheet to `path`: when that is the file this window
// opened or last saved and it (or a side file) changed since, asks "The
// grade sheet X was changed by another program since you opened it.
// Replace it with your version?" with Replace, Save As... and Cancel.
ReplaceAnswer askBeforeReplacing(CommandContext& context, const QString& path);

// When the window comes back to the front: a sheet file that another
// program changed, in a window without unsaved changes, is offered to be
// opened again. A version the teacher declined is not offered again; a
// sheet with unsaved changes is left to Save's question. Returns true when
// the sheet was read again.
bool offerReload(CommandContext& context);
