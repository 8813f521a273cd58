#include "SheetLock.h"

#include "FileBytes.h"
#include "FileNodes.h"
#include "QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The id of a process that has ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"));
    EXPECT_TRUE(process.waitForStarted());
    const qint64 id = process.processId();
    EXPECT_TRUE(process.waitForFinished());
    return id;
}

TEST(SheetLock, ASecondHolderIsToldWhoHoldsTheSheet)
{
    QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("Math.qly"));
    writeFileBytes(sheet, "records");

    SheetLock first;
    EXPECT_EQ(first.take(sheet), SheetLock::Outcome::Taken);
    EXPECT_TRUE(first.holds(sheet));
    // Asking again for the sheet it holds keeps the lock.
    EXPECT_EQ(first.take(sheet), SheetLock::Outcome::Taken);

    SheetLock second;
    SheetLock::Holder holder;
    EXPECT_EQ(second.take(sheet, &holder), SheetLock::Outcome::HeldElsewhere);
    EXPECT_FALSE(second.holds(sheet));
    EXPECT_EQ(holder.processId, QCoreApplication::applicationPid());
    EXPECT_EQ(holder.host, QSysInfo::machineHostName());
    EXPECT_FALSE(holder.program.isEmpty());
    ASSERT_TRUE(SheetLock::holderOf(sheet));
    EXPECT_EQ(SheetLock::holderOf(sheet)->processId, QCoreApplication::applicationPid());

    // A holder that moves on to another sheet lets this one go.
    const QString other = folder.filePath(QStringLiteral("Art.qly"));
    EXPECT_EQ(first.take(other), SheetLock::Outcome::Taken);
    EXPECT_FALSE(SheetLock::holderOf(sheet));
    EXPECT_EQ(second.take(sheet), SheetLock::Outcome::Taken);

    // Moved, a lock goes with its new owner; released, it is gone.
    SheetLock moved = std::move(second);
    EXPECT_TRUE(moved.holds(sheet));
    moved.release();
    EXPECT_FALSE(SheetLock::holderOf(sheet));
    EXPECT_FALSE(QFileInfo::exists(SheetLock::lockFilePath(sheet)));
}

// A window that crashed leaves its lock file; its process is gone, so the
// next one takes the sheet without a word.
TEST(SheetLock, AStaleLockIsTakenOver)
{
    QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("Math.qly"));
    writeFileBytes(sheet, "records");
    const QString lockFile = SheetLock::lockFilePath(sheet);
    writeFileBytes(lockFile, QByteArray::number(endedProcessId()) + "\nquillery\n" +
                                 QSysInfo::machineHostName().toUtf8() + '\n' +
                                 QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() +
                                 '\n');
    EXPECT_FALSE(SheetLock::holderOf(sheet));

    writeFileBytes(lockFile, "1\nquillery\n" + QSysInfo::machineHostName().toUtf8() +
                                 "\n\nthe boot before this one\n");
    SheetLock lock;
    EXPECT_EQ(lock.take(sheet), SheetLock::Outcome::Taken);
    EXPECT_EQ(SheetLock::holderOf(sheet)->processId, QCoreApplication::applicationPid());
}

// The lock file lies beside the sheet itself, hidden, and is no sheet file.
TEST(SheetLock, TheLockFileIsHiddenBesideTheSheet)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath(QStringLiteral("Grades")));
    const QString sheet = folder.filePath(QStringLiteral("Grades/Math.qly"));
    const QString link = folder.filePath(QStringLiteral("Math.qly"));
    writeFileBytes(sheet, "records");
    ASSERT_TRUE(FileNodes::makeLink(sheet, link));

    const QString expected =
        QFileInfo(folder.filePath(QStringLiteral("Grades/.Math.qly.lock"))).absoluteFilePath();
    EXPECT_EQ(SheetLock::lockFilePath(sheet), expected);
    EXPECT_EQ(SheetLock::lockFilePath(link), expected);
    EXPECT_EQ(
        SheetLock::lockFilePath(folder.filePath(QStringLiteral("Grades/New.qly"))),
        QFileInfo(folder.filePath(QStringLiteral("Grades/.New.qly.lock"))).absoluteFilePath());

    SheetLock lock;
    ASSERT_EQ(lock.take(link), SheetLock::Outcome::Taken);
    EXPECT_TRUE(lock.holds(sheet));
    const QDir grades(folder.filePath(QStringLiteral("Grades")));
    EXPECT_EQ(grades.entryList({QStringLiteral("*.qly")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Math.qly")});
    EXPECT_TRUE(QFileInfo::exists(expected));
}

} // namespace
