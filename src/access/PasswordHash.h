#pragma once

#include <QString>

#include <cstddef>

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

// Whether `entry` is the password of `storedPassword`: a hashed form is
// checked by hashing the entry with the stored salt, a plain one by exact
// comparison (letter case counts). The empty stored text matches nothing.
bool passwordMatches(const QString& entry, const QString& storedPassword);
