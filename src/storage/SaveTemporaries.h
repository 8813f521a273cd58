#pragma once

#include <QByteArray>

#include <sys/types.h>

// The temporary files of the safe save. Each is named after its target and
// the process writing it:
//
//     Math.qly.saving-4242-a8Xk2Q
//
// (the target's name, ".saving-", the writer's process id, "-" and six
// random letters or digits), and its writer holds a lock on it for as long as
// it writes. A save that was killed leaves its temporary file behind; the
// next save of the same target removes it, once it is certain that nobody is
// still writing it.
namespace SaveTemporaries {

// The mkostemp() template of a temporary file of `target` written by
// process `pid`: the name above with "XXXXXX" in place of the six letters.
// A target's name too long to leave room for the rest is cut, so that the
// temporary name is never longer than a file system allows.
QByteArray nameTemplate(const QByteArray& target, pid_t pid);

// The writer's process id when `fileName` (a name inside the target's
// folder, without the folder) is a temporary file of `target`; 0 when it is
// not one.
pid_t writerOf(const QByteArray& fileName, const QByteArray& target);

// Takes the writer's lock on the open temporary file `fd`, held until it is
// closed. A file system without locks goes without: the process id in the
// name still keeps other processes off it.
void holdWriterLock(int fd);

// Removes the temporary files of `target` that their writers left behind:
// only names of the pattern above, only regular files, and only when the
// process named in the name is gone and nobody holds the writer's lock (a
// process id of another machine or container sharing the folder may look
// gone from here, but its writer still holds the lock). Anything that cannot
// be made certain is left alone.
void removeLeftovers(const QByteArray& target);

} // namespace SaveTemporaries
