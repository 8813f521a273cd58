// Feeds arbitrary bytes to the reader of the start-up password file, as the
// file on disk. It never fails: a file it cannot use means no password. A
// stored text is at most one record's text, and a plain (older) password
// opens the gate for itself alone.
#include "PasswordHash.h"
#include "PasswordStore.h"
#include "RecordFormat.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

// The file each input is written to, removed when the run ends.
struct InputFile
{
    QString path = QDir::tempPath() + QStringLiteral("/fuzz_password_file.%1").arg(::getpid());
    ~InputFile() { QFile::remove(path); }
};

QString filePath()
{
    static const InputFile file;
    return file.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    const QString stored = PasswordStore(filePath()).readStoredPassword();
    if (stored.size() > RecordFormat::recordSize)
        std::abort();
    // A hashed form is checked by hashing with the limits it names, which a
    // damaged file may set to any cost; only plain texts are compared here.
    if (!stored.isEmpty() && !isHashedPassword(stored)) {
        if (!passwordMatches(stored, stored) || passwordMatches(stored + u'x', stored))
            std::abort();
    }
    return 0;
}
