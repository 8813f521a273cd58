#include "PasswordStore.h"

#include "AtomicSave.h"
#include "RecordFormat.h"
#include "RecordReader.h"
#include "RecordWriter.h"
#include "TaggedValue.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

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

QString PasswordStore::readStoredPassword() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.read(RecordFormat::recordSize);
    file.close();

    RecordReader reader(bytes);
    TaggedValue value;
    if (reader.readTagged(value) != RecordReader::Status::Ok || value.code != RecordFormat::Text)
        return QString();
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
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("The folder \u201c%1\u201d could not be created.")
                            .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    return saveAtomically(
        m_path,
        [&stored](QIODevice& device, QString* writeError) {
            // Owner only, set on the new file before it takes the old one's
            // place, so the hash is never readable by others.
            auto* file = qobject_cast<QFileDevice*>(&device);
            if (!file || !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
                setError(writeError, QStringLiteral("Its permissions could not be set."));
                return false;
            }
            RecordWriter writer(device);
            if (!writer.writeTaggedText(stored) || !writer.finish()) {
                setError(writeError, writer.describeProblem(QStringLiteral("the password")));
                return false;
            }
            return true;
        },
        error);
}
