#pragma once

struct CommandContext;

// What the window does after New has asked its questions.
enum class NewSheetOutcome {
    Stay,   // the teacher said No, or a save that was asked for did not happen
    Reload, // unload the window and load it again with an empty sheet
};

// New: asks whether to start a new sheet and, for a changed sheet, whether
// to save it first. Clears the changed mark when the window is to reload.
// The reload itself (with the restart flag) is the window's.
NewSheetOutcome newSheet(CommandContext& context);
