#pragma once

#include <QString>

#include <cstddef>
#include <optional>

// The work the password hash costs. The program uses the interactive limits;
// tests use the minimum ones so that a hash takes no noticeable time.
struct PasswordHashLimits
{
    unsigned long long opsLimit = 0;
    std::size_t memLimit = 0;

    static PasswordHashLimits interactive();
    static PasswordHashLimits minimum();
};

// The stored form of a password: an Argon2id hash string with its own salt
// and limits ("$argon2id$v=19$..."). On failure (the hash could not get its
// memory) returns the empty text.
QString hashPassword(const QString& password, const PasswordHashLimits& limits);

// Whether a stored text is a hash made by hashPassword() rather than a
// password kept as plain text, the form of older password files.
bool isHashedPassword(const QString& storedPassword);

// The work a stored hash asks for, as it names it ("m=19456,t=2,p=1").
struct PasswordHashCost
{
    unsigned long long memoryKiB = 0;
    unsigned long long passes = 0;

    // The most a stored hash may ask: 256 MiB and 10 passes, far above the
    // program's own setting. A file asking more is damaged (or made to
    // freeze the machine at the first entry) and is never hashed with.
    static constexpr unsigned long long maxMemoryKiB = 256 * 1024;
    static constexpr unsigned long long maxPasses = 10;

    bool inRange() const { return memoryKiB <= maxMemoryKiB && passes <= maxPasses; }
};

// The cost a hashed stored form names; nothing when it names none in the
// form hashPassword() writes (which the hash then refuses without work). A
// number too large to hold reads as the largest one.
std::optional<PasswordHashCost> storedHashCost(const QString& storedPassword);

// Whether a stored text asks for more work than the ceilings allow.
bool isCostOutOfRange(const QString& storedPassword);

// Whether `entry` is the password of `storedPassword`: a hashed form is
// checked by hashing the entry with the stored salt, a plain one by exact
// comparison (letter case counts). The empty stored text matches nothing,
// and so does a hash whose cost is out of range, which is never computed.
bool passwordMatches(const QString& entry, const QString& storedPassword);
