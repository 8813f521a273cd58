// Feeds arbitrary bytes to the reader of the start-up password file, as the
// file on disk, and checks entries against what it reads. It never fails: a
// file it cannot use means no password. A stored text is at most one
// record's text, a hash asking more than the ceilings is never given back,
// a plain (older) password opens the gate for itself alone, and a hash of a
// small cost is checked (hashing with its salt) without a crash.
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

    QString damage;
    const QString stored = PasswordStore(filePath()).readStoredPassword(&damage);
    if (stored.size() > RecordFormat::recordSize)
        std::abort();
    // A damaged file reads as no password, and a hash it gives back never
    // asks more than the ceilings.
    if (!damage.isEmpty() && !stored.isEmpty())
        std::abort();
    if (isCostOutOfRange(stored))
        std::abort();
    if (stored.isEmpty())
        return 0;
    if (!isHashedPassword(stored)) {
        // A plain (older) password opens the gate for itself alone.
        if (!passwordMatches(stored, stored) || passwordMatches(stored + u'x', stored))
            std::abort();
        return 0;
    }
    // A hashed form is checked by hashing with the cost it names: run when
    // that cost is small, so that the hash's own reading of the form is
    // reached; the stored text itself is never its own password.
    const std::optional<PasswordHashCost> cost = storedHashCost(stored);
    if (cost && cost->memoryKiB <= 64 && cost->passes <= 2 && passwordMatches(stored, stored))
        std::abort();
    return 0;
}
