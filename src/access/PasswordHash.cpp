/*
 * Turns passwords into Argon2id strings with libsodium and checks entries against them or against
 * older plain text. passwordMatches() sorts the stored text by its prefix, then has
 * storedHashCost() read the cost out of the string, so that an excessive one is turned down before
 * any memory is spent on it. Both hashing and checking first need sodiumReady().
 */
#include "PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <sodium.h>

namespace {

const QString hashPrefix = QStringLiteral("$argon2id$");

bool sodiumReady()
{
    // The static runs sodium_init() once, even when threads arrive together, and keeps a failure
    // for the rest of the run. A result of 1 means already initialised, hence the test for >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The password's bytes, wiped when they go out of scope.
class PasswordBytes
{
public:
    explicit PasswordBytes(const QString& password) : m_bytes(password.toUtf8()) {}
    // sodium_memzero is not optimised away, as a plain memset before destruction could be.
    ~PasswordBytes() { sodium_memzero(m_bytes.data(), static_cast<std::size_t>(m_bytes.size())); }
    // Copying is barred, so each object is the one owner of the bytes it wipes.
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
    // A fresh random salt goes into each string, so hashing one password twice gives two different
    // texts. They can be compared only through passwordMatches().
    if (crypto_pwhash_str_alg(hashed, bytes.data(), bytes.size(), limits.opsLimit, limits.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QString();
    return QString::fromLatin1(hashed);
}

bool isHashedPassword(const QString& storedPassword)
{
    // The prefix alone decides, even when the rest is malformed.
    return storedPassword.startsWith(hashPrefix);
}

std::optional<PasswordHashCost> storedHashCost(const QString& storedPassword)
{
    // "$argon2id$v=19$m=19456,t=2,p=1$salt$hash": the fields in this order,
    // as the hash library writes and reads them.
    if (!isHashedPassword(storedPassword))
        return std::nullopt;
    // The text starts with the separator, so field 0 is empty, 1 is "argon2id", 2 is "v=19" and 3
    // is "m=19456,t=2,p=1".
    const QStringList fields = storedPassword.split(u'$');
    if (fields.size() < 4)
        return std::nullopt;
    const QStringList parameters = fields[3].split(u',');
    if (parameters.size() != 3 || !parameters[0].startsWith(u"m=") ||
        !parameters[1].startsWith(u"t="))
        return std::nullopt;
    const auto number = [](QStringView digits) -> std::optional<unsigned long long> {
        if (digits.isEmpty())
            return std::nullopt;
        unsigned long long value = 0;
        for (const QChar digit : digits) {
            if (digit < u'0' || digit > u'9')
                return std::nullopt;
            constexpr unsigned long long largest = ~0ULL;
            const unsigned long long next = value * 10 + (digit.unicode() - u'0');
            // Overflow sticks at the largest value. After 1844674407370955161 a digit 6 wraps the
            // sum to 0, which is below value * 10, so the largest is kept, and further digits
            // leave it there.
            value = value > largest / 10 || next < value * 10 ? largest : next;
        }
        return value;
    };
    const std::optional<unsigned long long> memory = number(QStringView(parameters[0]).mid(2));
    const std::optional<unsigned long long> passes = number(QStringView(parameters[1]).mid(2));
    if (!memory || !passes)
        return std::nullopt;
    return PasswordHashCost{*memory, *passes};
}

bool isCostOutOfRange(const QString& storedPassword)
{
    const std::optional<PasswordHashCost> cost = storedHashCost(storedPassword);
    // Plain text and a hash with an unreadable cost both give false here. 262144 KiB is still in
    // range, 262145 is not.
    return cost && !cost->inRange();
}

bool passwordMatches(const QString& entry, const QString& storedPassword)
{
    if (storedPassword.isEmpty())
        return false;
    if (!isHashedPassword(storedPassword))
        return entry == storedPassword;
    if (isCostOutOfRange(storedPassword))
        return false;
    // A hashed form is never compared as plain text: typing the stored hash
    // itself must not open the gate.
    if (!sodiumReady())
        return false;
    const QByteArray hashed = storedPassword.toLatin1();
    const PasswordBytes bytes(entry);
    // Salt and limits are read from the stored string itself. Any non-zero result, including one
    // for lack of memory, counts as no match.
    return crypto_pwhash_str_verify(hashed.constData(), bytes.data(), bytes.size()) == 0;
}
