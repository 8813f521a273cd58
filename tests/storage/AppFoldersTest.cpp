#include "AppFolders.h"
#include "FileBytes.h"
#include "FileNodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

// The settings stay in the data folder; the sheets and the reports go to the
// documents folder, unless an older version's Grades folder is in the data
// folder, which stays in use where it is.
TEST(AppFolders, TheTeachersFilesAreInTheDocumentsFolder)
{
    EXPECT_EQ(applicationFolder(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString documents = dir.filePath(QStringLiteral("Documents"));
    const QString oldGrades = data + QStringLiteral("/Grades");
    const QString newGrades = documents + QStringLiteral("/Quillery/Grades");
    const QString reports = documents + QStringLiteral("/Quillery/Reports");
    const struct
    {
        const char* what;
        std::function<void()> make; // what is in the data folder
        QString grades;
    } cases[] = {
        {"a first start", [] {}, newGrades},
        {"an older version's Grades folder", [&] { QDir().mkpath(oldGrades); }, oldGrades},
        {"a link to a folder in its place",
         [&] {
             QDir().mkpath(dir.filePath(QStringLiteral("elsewhere")));
             FileNodes::makeLink(dir.filePath(QStringLiteral("elsewhere")), oldGrades);
         },
         oldGrades},
        {"a file in its place", [&] { writeFileBytes(oldGrades, "x"); }, newGrades},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        c.make();
        const TeacherFolders folders = teacherFolders(data, documents);
        EXPECT_EQ(folders.application, data);
        EXPECT_EQ(folders.grades, c.grades);
        EXPECT_EQ(folders.reports, reports);
    }
    // Everything in one folder, as the tests and an older layout have it.
    const TeacherFolders inOne(QStringLiteral("/data/quillery"));
    EXPECT_EQ(inOne.grades, QStringLiteral("/data/quillery/Grades"));
    EXPECT_EQ(inOne.reports, QStringLiteral("/data/quillery/Reports"));
}

// Each folder made is the owner's alone, whatever the umask; one already
// there keeps its bits; a file in the way is the system's reason.
TEST(AppFolders, MakesFoldersReadableByTheirOwnerAlone)
{
    QTemporaryDir dir;
    const auto mode = [](const QString& path) {
        struct stat status = {};
        ::stat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & 07777;
    };
    const QString existing = dir.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkdir(existing));
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0755), 0);
    const mode_t oldMask = ::umask(0002);
    QString error;
    EXPECT_TRUE(makeOwnFolder(existing + QStringLiteral("/Quillery/Grades"), &error))
        << error.toStdString();
    EXPECT_TRUE(makeOwnFolder(existing + QStringLiteral("/Quillery/Grades"), &error));
    ::umask(oldMask);
    EXPECT_EQ(mode(existing), 0755u);
    EXPECT_EQ(mode(existing + QStringLiteral("/Quillery")), 0700u);
    EXPECT_EQ(mode(existing + QStringLiteral("/Quillery/Grades")), 0700u);

    writeFileBytes(dir.filePath(QStringLiteral("file")), "x");
    EXPECT_FALSE(makeOwnFolder(dir.filePath(QStringLiteral("file/Grades")), &error));
    EXPECT_EQ(error, QStringLiteral("Not a directory"));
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
