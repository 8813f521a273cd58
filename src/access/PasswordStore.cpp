#include "PasswordStore.h"

#include "AppFolders.h"
#include "AtomicSave.h"
#include "ErrorText.h"
#include "RecordFormat.h"
#include "RecordReader.h"
#include "RecordWriter.h"
#include "RegularFile.h"
#include "TaggedValue.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

const QString PasswordStore::fileName = QStringLiteral("bsesxve.ldl");

QString PasswordStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') +
           fileName;
}

PasswordStore::PasswordStore(QString path, PasswordHashLimits limits)
    : m_path(std::move(path)), m_limits(limits)
{
}

QString PasswordStore::readStoredPassword(QString* damage) const
{
    // A file that cannot be read, or is no regular file, means no password
    // is stored, as a missing one does.
    const QByteArray bytes =
        readRegularFile(m_path, RecordFormat::recordSize, nullptr).value_or(QByteArray());

    RecordReader reader(bytes);
    TaggedValue value;
    if (reader.readTagged(value) != RecordReader::Status::Ok || value.code != RecordFormat::Text)
        return QString();
    // Refused before any hashing, and read as a file that cannot be read:
    // whoever could write such a file could as well have removed it.
    if (isCostOutOfRange(value.text)) {
        setError(damage, QStringLiteral("The password file %1 is damaged: its stored cost is out "
                                        "of range.")
                             .arg(QDir::toNativeSeparators(m_path)));
        return QString();
    }
    return value.text;
}

bool PasswordStore::setPassword(const QString& password, QString* error) const
{
    // The empty password is kept as the empty text: no gate.
    const QString stored = password.isEmpty() ? QString() : hashPassword(password, m_limits);
    if (!password.isEmpty() && stored.isEmpty()) {
        setError(error, QStringLiteral("The password could not be hashed."));
        return false;
    }

    const QString folder = QFileInfo(m_path).absolutePath();
    if (!makeOwnFolder(folder)) {
        setError(error, QStringLiteral("The folder \u201c%1\u201d could not be created.")
                            .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    // Owner only, set on the new file before it takes the old one's place,
    // so the hash is never readable by others. A password file that is a
    // link is replaced, never written through.
    const SaveOptions options{LinkRule::ReplaceLink, true};
    return saveAtomically(
        m_path,
        [&stored](QIODevice& device, QString* writeError) {
            RecordWriter writer(device);
            if (!writer.writeTaggedText(stored) || !writer.finish()) {
                setError(writeError, writer.describeProblem(QStringLiteral("the password")));
                return false;
            }
            return true;
        },
        error, options);
}
