#pragma once

#include "PasswordHash.h"

#include <QString>

// The password file "bsesxve.ldl" in the per-user configuration folder: one
// 128-byte record holding the password's stored form as a tagged text. The
// empty text means that no password is set. The file is written only whole,
// atomically, readable and writable by its owner alone.
class PasswordStore
{
public:
    static const QString fileName;

    // The file in QStandardPaths::AppConfigLocation.
    static QString defaultPath();

    explicit PasswordStore(QString path = defaultPath(),
                           PasswordHashLimits limits = PasswordHashLimits::interactive());

    const QString& path() const { return m_path; }

    // Record 1 of the file: a hashed or (older files) a plain password; the
    // empty text when the file is missing, empty or cannot be read. A hash
    // whose cost is out of range (see PasswordHashCost) makes the file
    // damaged: it reads as the empty text too, and *damage, when asked for,
    // says so ("The password file X is damaged: its stored cost is out of
    // range.").
    QString readStoredPassword(QString* damage = nullptr) const;

    // Makes `password` the password: writes its stored form (the empty text
    // for the empty password, which clears the gate). On failure returns
    // false with *error saying why, and the old file stays as it was.
    bool setPassword(const QString& password, QString* error) const;

private:
    QString m_path;
    PasswordHashLimits m_limits;
};
