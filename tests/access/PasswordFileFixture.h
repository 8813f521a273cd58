#pragma once

#include "FileBytes.h"
#include "PasswordStore.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A scratch folder for the password file, hashed at the minimum limits.
class PasswordFileFixture : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(PasswordStore::fileName); }
    PasswordStore store() const { return PasswordStore(path(), PasswordHashLimits::minimum()); }

    // Sets the password through the store, as Edit Password does.
    void setPassword(const QString& password)
    {
        QString error;
        ASSERT_TRUE(store().setPassword(password, &error)) << error.toStdString();
    }

    // An older password file: record 1 a tagged text (code 8) holding the
    // password itself, in ANSI bytes.
    void writePlainPasswordFile(const QByteArray& password)
    {
        QByteArray record(128, '\0');
        record[0] = 8;
        record[2] = static_cast<char>(password.size());
        record.replace(4, password.size(), password);
        writeFileBytes(path(), record);
    }

    QTemporaryDir m_dir;
};
