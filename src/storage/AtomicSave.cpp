#include "AtomicSave.h"

#include <QDir>
#include <QSaveFile>

namespace {
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString cannotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("\u201c%1\u201d could not be written (%2)")
        .arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

bool saveAtomically(const QString& path, const WriteFunction& write, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, cannotWrite(path, file.errorString()));
        return false;
    }
    QString writeError;
    if (!write(file, &writeError)) {
        // A disk that refused the data is reported with the file's name.
        if (file.error() != QFileDevice::NoError)
            writeError = cannotWrite(path, file.errorString());
        file.cancelWriting();
        setError(error, writeError);
        return false;
    }
    if (!file.commit()) {
        setError(error, cannotWrite(path, file.errorString()));
        return false;
    }
    return true;
}
