/*
 * Stamps a file by hashing its whole content, and compares by taking a fresh stamp of the same
 * path.
 */
#include "SheetFileStamp.h"

#include "RegularFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

SheetFileStamp SheetFileStamp::take(const QString& path)
{
    SheetFileStamp stamp;
    QFile file;
    if (!openRegularFile(file, path, nullptr))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return stamp;
    const QFileInfo info(path);
    // Set only after the hash succeeded; the earlier returns give the default, absent stamp.
    stamp.present = true;
    stamp.size = info.size();
    stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    stamp.hash = hash.result();
    return stamp;
}

bool SheetFileStamp::matches(const QString& path) const
{
    const SheetFileStamp now = take(path);
    // The modification time is left out here, though operator== compares it.
    return now.present == present && now.size == size && now.hash == hash;
}
