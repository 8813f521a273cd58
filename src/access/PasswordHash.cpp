#include "PasswordHash.h"

#include <QByteArray>

#include <sodium.h>

namespace {

const QString hashPrefix = QStringLiteral("$argon2id$");

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The password's bytes, wiped when they go out of scope.
class PasswordBytes
{
public:
    explicit PasswordBytes(const QString& password) : m_bytes(password.toUtf8()) {}
    ~PasswordBytes() { sodium_memzero(m_bytes.data(), static_cast<std::size_t>(m_bytes.size())); }
    PasswordBytes(const PasswordBytes&) = delete;
    PasswordBytes& operator=(const PasswordBytes&) = delete;

    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

} // namespace

PasswordHashLimits PasswordHashLimits::interactive()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashLimits PasswordHashLimits::minimum()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

QString hashPassword(const QString& password, const PasswordHashLimits& limits)
{
    if (!sodiumReady())
        return QString();
    const PasswordBytes bytes(password);
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hashed, bytes.data(), bytes.size(), limits.opsLimit, limits.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QString();
    return QString::fromLatin1(hashed);
}

bool isHashedPassword(const QString& storedPassword)
{
    return storedPassword.startsWith(hashPrefix);
}

bool passwordMatches(const QString& entry, const QString& storedPassword)
{
    if (storedPassword.isEmpty())
        return false;
    if (!isHashedPassword(storedPassword))
        return entry == storedPassword;
    // A hashed form is never compared as plain text: typing the stored hash
    // itself must not open the gate.
    if (!sodiumReady())
        return false;
    const QByteArray hashed = storedPassword.toLatin1();
    const PasswordBytes bytes(entry);
    return crypto_pwhash_str_verify(hashed.constData(), bytes.data(), bytes.size()) == 0;
}
