#pragma once

#include "RecoveryFile.h"

#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

// The recovery folder of the per-user data folder holds one recovery file
// per window with unsaved changes, "<when>-<process>-<n>.recovery", each
// beside the lock file of the window that writes it ("....recovery.lock", a
// QLockFile: it names the window's process, and a window that crashed leaves
// a lock that the next start sees is stale). A recovery file whose lock
// nobody holds was left behind by a window that ended without saving.

// The lock of the window that writes the recovery file at `path`.
std::unique_ptr<QLockFile> recoveryLockOf(const QString& path);

// A new recovery file's name in `folder`, which no other window of this or
// another process takes.
QString newRecoveryFilePath(const QString& folder);

// A recovery file left behind, its lock now held by the one who found it
// (until the lock is let go or handed on, no other window takes it).
struct LeftRecovery
{
    QString path;
    std::unique_ptr<QLockFile> lock;
    // What it holds, when it could be read; else why not.
    std::optional<RecoveryData> data;
    QString error;
};

// Every recovery file of `folder` that no live window holds: the damaged
// ones in name order, then the readable ones with the latest change first.
// Locks that stayed behind without their recovery file are cleared away.
std::vector<LeftRecovery> findLeftRecoveries(const QString& folder);

// Whether the recovery holds the sheet whose file is at `sheetPath`, however
// the path is written (a link and its file are one sheet).
bool recoveryIsFor(const RecoveryData& data, const QString& sheetPath);

// The sheet's own file, or the empty text for a sheet that has none of its
// own (never saved, or started by New, which keeps the last file's name
// without writing to it).
QString sheetFileOf(const SheetDocument& document);

// Keeps a damaged recovery file aside: renames it "<name>.damaged" (or
// "<name>.damaged-2" and on when that is taken), where no look for recovery
// files sees it again. The new name in *keptAs; false with *error the
// system's reason when it cannot be renamed.
bool keepAside(const QString& path, QString* keptAs, QString* error);

// Removes a recovery file and what a killed save of it left behind.
void removeRecoveryFile(const QString& path);
