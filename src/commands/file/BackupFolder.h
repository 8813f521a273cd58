#pragma once

#include <QString>

// Where backups go. There is no floppy drive: after the insert-a-disk
// question the teacher picks a folder, which opens at the folder picked last
// in this run, else at the user's removable-media folder, else at home.
namespace BackupFolder {

// The folder the folder dialog opens at, given the one picked last in this
// run (empty when none was).
QString startFolder(const QString& lastFolder);

} // namespace BackupFolder
