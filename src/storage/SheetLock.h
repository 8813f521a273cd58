#pragma once

#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// The lock a window holds on the sheet it has open, so that a second window
// (or qlytool) opening the same sheet is told. It is a small file beside the
// sheet, named after it with a leading dot and ".lock" ("Grades/Math.qly"
// gives "Grades/.Math.qly.lock"), which the Open dialog's "*.qly" filter does
// not show and no backup copies. It holds the process id, program name and
// host of its holder: a lock whose program is gone (a window that crashed
// or was killed) is stale, and the next window removes it and takes the
// lock, so a sheet is never locked for good.
class SheetLock
{
public:
    // Who holds a lock.
    struct Holder
    {
        qint64 processId = 0;
        QString program;
        QString host;
    };

    enum class Outcome {
        Taken,         // this window holds the lock now
        HeldElsewhere, // another window or program holds it
        Unavailable,   // no lock can be made there (a folder that cannot be written)
    };

    SheetLock();
    ~SheetLock();
    SheetLock(SheetLock&& other) noexcept;
    // Gives up the lock held before and takes over the other's.
    SheetLock& operator=(SheetLock&& other) noexcept;

    // The lock file of the sheet at `sheetPath`: beside the file itself when
    // the path is a link to it, so that every name of one sheet shares it.
    static QString lockFilePath(const QString& sheetPath);

    // Takes the lock of the sheet at `sheetPath`, giving up the one held
    // before. Asking again for the sheet already held keeps its lock. A
    // stale lock is removed and taken. HeldElsewhere gives its holder.
    Outcome take(const QString& sheetPath, Holder* holder = nullptr);
    void release();
    // Whether this holds the lock of the sheet at `sheetPath`.
    bool holds(const QString& sheetPath) const;

    // Who holds the lock of the sheet at `sheetPath` now, or nothing when it
    // is free or stale (a stale one is removed) or cannot be told.
    static std::optional<Holder> holderOf(const QString& sheetPath);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_lockPath;
};
