#pragma once

#include "FileBytes.h"
#include "PasswordStore.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A hash of `password` made at the minimum cost, then changed to name
// `parameters` ("m=16777216,t=1") as its cost: what a damaged or forged file
// holds.
inline QString hashCosting(const QString& password, const QByteArray& parameters)
{
    QByteArray hashed = hashPassword(password, PasswordHashLimits::minimum()).toLatin1();
    const QByteArray cost = hashed.split('$').value(3); // "m=8,t=1,p=1"
    return QString::fromLatin1(hashed.replace(cost, parameters + cost.mid(cost.indexOf(",p="))));
}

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
    void writePlainPasswordFile(const QByteArray& password) { writeStoredForm(password); }

    // A password file whose record 1 holds `stored` as it stands.
    void writeStoredForm(const QByteArray& stored)
    {
        QByteArray record(128, '\0');
        record[0] = 8;
        record[2] = static_cast<char>(stored.size());
        record.replace(4, stored.size(), stored);
        writeFileBytes(path(), record);
    }

    QTemporaryDir m_dir;
};
