#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(AppFolders, KeepsTheTeachersFilesInTheDataFolder)
{
    EXPECT_EQ(applicationFolder(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_EQ(gradesFolder(QStringLiteral("/data/quillery")),
              QStringLiteral("/data/quillery/Grades"));
}

// Program files are found beside the executable first, then in the
// installed data folder; a file in neither gives an empty path.
TEST(AppFolders, FindsProgramFilesBesideTheProgramThenInShare)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(QStringLiteral("quillery-test-beside.txt"));
    const QString shareDir = programDir.filePath(QStringLiteral("../share/quillery"));
    const QString shared = shareDir + QStringLiteral("/quillery-test-shared.txt");
    ASSERT_TRUE(QDir().mkpath(shareDir));
    for (const QString& path : {beside, shared}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    EXPECT_EQ(programFile(QStringLiteral("quillery-test-beside.txt")), QDir::cleanPath(beside));
    EXPECT_EQ(programFile(QStringLiteral("quillery-test-shared.txt")), QDir::cleanPath(shared));
    EXPECT_EQ(programFile(QStringLiteral("quillery-test-missing.txt")), QString());

    QFile::remove(beside);
    QFile::remove(shared);
}
