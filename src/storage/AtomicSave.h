#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

// How a save treats a name that is a symbolic link.
enum class LinkRule {
    // The link is followed and the file it leads to is replaced: a teacher's
    // own link to a sheet keeps working.
    ReplaceTarget,
    // The link itself is replaced by the new file and what it pointed to is
    // never written: the folders the program keeps (settings, the password,
    // backups).
    ReplaceLink,
};

struct SaveOptions
{
    LinkRule links = LinkRule::ReplaceTarget;
    bool ownerOnly = false; // the file is made readable and writable by its owner alone, even
                            // when the old one was not
};

// Fills the temporary file; returns false with *error set when the data
// cannot be produced or a write fails.
using WriteFunction = std::function<bool(QIODevice& device, QString* error)>;

// How every file of the program is saved: `write` fills a temporary file
// beside the target, then everything buffered is written out, the data is
// synced to the disk and the temporary file takes the target's place in one
// rename. Each step is checked: on any failure the target keeps its old
// bytes, the temporary file is removed, and *error gives the reason without
// the file's name, which callers give: the system's own words ("No space
// left on device") when the disk refused, else the writer's own text.
// A target that exists and is not a regular file (a FIFO, a socket, a
// device, a folder) is refused and left as it is.
//
// A new file is readable and writable by its owner alone (0600): sheets,
// exports, reports and pictures hold students' data. An existing file keeps
// its permissions, and its owner and group where the saver may give them (the
// superuser saving a teacher's file leaves it the teacher's).
//
// Before it writes, a save removes the temporary files of the same target
// that a killed save left behind (see SaveTemporaries.h).
//
// The new file is a new inode: a second hard link to the old file keeps the
// old content. Writing into the linked file itself would give up the
// guarantee that the target is whole at every moment, which matters more.
bool saveAtomically(const QString& path, const WriteFunction& write, QString* error,
                    const SaveOptions& options = {});
// The same for a name in the file system's own bytes.
bool saveAtomically(const QByteArray& nativePath, const WriteFunction& write, QString* error,
                    const SaveOptions& options = {});

// Saves `bytes` as the whole file.
bool saveBytesAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         const SaveOptions& options = {});
bool saveBytesAtomically(const QByteArray& nativePath, const QByteArray& bytes, QString* error,
                         const SaveOptions& options = {});

// Hands all of `bytes` to `device`, retrying a write that takes only part of
// them until the rest is taken or the device refuses. False with *error the
// device's reason. Every writer of the program's files writes through it.
bool writeAllBytes(QIODevice& device, QByteArrayView bytes, QString* error);

// The steps of one save after the temporary file is made, apart from the
// file system so that each can be made to fail in a test. Each returns false
// and leaves errorString() set when it fails.
class SaveSteps
{
public:
    virtual ~SaveSteps() = default;
    virtual QIODevice& device() = 0; // the temporary file `write` fills
    virtual bool flush() = 0;        // hands on every byte still buffered
    virtual bool sync() = 0;         // puts the data on the disk
    virtual bool commit() = 0;       // the temporary file takes the target's place
    virtual void discard() = 0;      // removes the temporary file
    virtual QString errorString() const = 0;
};

// Runs `write` and then the steps in order, stopping at the first failure
// and discarding the temporary file then.
bool runSaveSteps(SaveSteps& steps, const WriteFunction& write, QString* error);
