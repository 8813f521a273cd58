#pragma once

#include "RecoveryFolder.h"

#include <QString>

#include <optional>

struct CommandContext;

// The question about a recovery file that a window left behind when it
// ended without saving:
//
//   "Quillery closed without saving the grade sheet Math.qly. Recover the
//    changes made on 19 December at 10:42?"   Recover (Enter), Discard, Later
//
// Recover opens the sheet with those changes, unsaved; Discard removes the
// file; Later (also Escape and the close button) keeps it for the next
// start, or for the next time that sheet is opened.

// Start-up, after the password gate: tells of each damaged recovery file,
// which is kept aside, then asks about the others one after another, the
// latest first. A Recover puts that sheet into the window, and the rest
// wait for the next start (or for their sheet to be opened). The changes of
// `openedNext`, the sheet that start-up opens next (named on the command
// line), are left to its opening, which asks about them. True when a sheet
// was recovered.
bool offerLeftRecoveries(CommandContext& context, const QString& openedNext = QString());

// Open, before the sheet at `sheetPath` is read: asks about each recovery
// file of that sheet that waits. The one the teacher recovers, or nothing
// (the sheet's file is then read as usual).
std::optional<LeftRecovery> askAboutWaitingRecovery(CommandContext& context,
                                                    const QString& sheetPath);

// Puts a recovered document into the window, as opening a sheet does, with
// its changes unsaved; the window's recovery file becomes the one it came
// from. When the sheet's file has changed since the window last read or
// wrote it, the teacher is told, and Save asks before replacing it.
void putRecoveredDocument(CommandContext& context, LeftRecovery left);
