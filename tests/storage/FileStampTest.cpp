/*
 * Checks how a stamp taken of a file tells later whether the file still holds what it held.
 * FileStamp is tried on one path against the ways another program may touch, rewrite, replace or
 * remove a file; its answer must follow the content, not the times. SheetStamps is tried on a
 * sheet with its side files, which are stamped together by take() and then listed by
 * changedFiles() when they differ.
 */
#include "FileStamp.h"
#include "SheetStamps.h"

#include "FileBytes.h"
#include "FileNodes.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace {

// Writes `bytes` into the file in place and puts its modification time back
// as it was: a writer that hides its change behind the old time.
void rewriteKeepingTime(const QString& path, const QByteArray& bytes)
{
    // Read before the file is opened for writing, since the write would move the modification time
    // that has to be put back.
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    QFile file(path);
    // ReadWrite does not truncate. The 9 bytes of THE SHEET replace the first 9 of 19 and the size
    // stays 19; WriteOnly would leave a file of 9 bytes, and its size alone would give the change
    // away.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(bytes);
    // Closed before the times are set, because bytes still buffered would be written afterwards
    // and move the time again.
    file.close();
    // Kept to the nanosecond, as a time rounded to seconds would differ from the old one.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Another file put in the sheet's place, as a safe save does.
void replaceByRename(const QString& path, const QByteArray& bytes)
{
    writeFileBytes(path + QStringLiteral(".new"), bytes);
    // The rename puts a different file under the old name in one step, so the path is never
    // without a file.
    ASSERT_EQ(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                       QFile::encodeName(path).constData()),
              0);
}

void touch(const QString& path)
{
    // With no times given, the system sets both the access and the modification time to now.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0), 0);
}

// What another program may do to a file after it was stamped, and whether
// the stamp still matches then.
TEST(FileStamp, TellsAChangedFileFromOneThatOnlyMoved)
{
    const QByteArray bytes = QByteArrayLiteral("the sheet as opened");
    const struct
    {
        const char* intent;
        // When false the stamp is taken of a path with no file. That absence is a state of its
        // own: it matches while nothing is there and stops matching once a file appears.
        bool existsBefore;
        std::function<void(const QString&)> change;
        bool matches;
    } cases[] = {
        {"left alone", true, [](const QString&) {}, true},
        {"touched: new times, same bytes", true, touch, true},
        {"saved again with the same bytes, as a new file", true,
         [&](const QString& p) { replaceByRename(p, bytes); }, true},
        {"new bytes of the same size behind the old time", true,
         [](const QString& p) { rewriteKeepingTime(p, QByteArrayLiteral("THE SHEET")); }, false},
        {"saved with other bytes", true,
         [](const QString& p) { replaceByRename(p, QByteArrayLiteral("another sheet")); }, false},
        {"grown", true, [&](const QString& p) { writeFileBytes(p, bytes + "!"); }, false},
        {"removed", true, [](const QString& p) { QFile::remove(p); }, false},
        {"a FIFO in its place", true,
         [](const QString& p) {
             // The name has to be free before a FIFO can be made under it. Reading a FIFO for its
             // content could wait for a writer without end, so the stamp has to answer from the
             // kind of file.
             QFile::remove(p);
             FileNodes::makeFifo(p);
         },
         false},
        {"still not there", false, [](const QString&) {}, true},
        {"there now", false, [&](const QString& p) { writeFileBytes(p, bytes); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Math.qly"));
        if (c.existsBefore)
            writeFileBytes(path, bytes);
        // Not const, because matches() may renew the times the stamp holds.
        FileStamp stamp = FileStamp::take(path);
        c.change(path);
        EXPECT_EQ(stamp.matches(path), c.matches);
        // Asked again, the answer stays: a stamp that matched by content
        // took the new times, one that did not is not moved.
        EXPECT_EQ(stamp.matches(path), c.matches);
    }
}

TEST(SheetStamps, ASideFileIsOneMoreFileOfTheSheet)
{
    QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("Math.qly"));
    const QString policy = folder.filePath(QStringLiteral("Math.policy.json"));
    const QString roster = folder.filePath(QStringLiteral("Math.roster.json"));
    writeFileBytes(sheet, "records");
    writeFileBytes(roster, "{}");

    SheetStamps stamps;
    EXPECT_FALSE(stamps.isFor(sheet));
    stamps.take(sheet);
    EXPECT_TRUE(stamps.changedFiles().isEmpty());

    writeFileBytes(roster, R"({"students": []})");
    writeFileBytes(policy, "{}"); // a side file that was not there
    // Listed in a fixed order, the policy before the roster, although the roster was written
    // first. The policy counts as changed because it was absent when the stamps were taken.
    EXPECT_EQ(stamps.changedFiles(), (QStringList{policy, roster}));
    writeFileBytes(sheet, "other records");
    EXPECT_EQ(stamps.changedFiles(), (QStringList{sheet, policy, roster}));

    // Taking the stamps again makes the present state of all three files the one to compare with.
    stamps.take(sheet);
    EXPECT_TRUE(stamps.changedFiles().isEmpty());
}

TEST(SheetStamps, KnowsTheSheetByAnyOfItsNames)
{
    QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("Math.qly"));
    const QString link = folder.filePath(QStringLiteral("Link.qly"));
    writeFileBytes(sheet, "records");
    ASSERT_TRUE(FileNodes::makeLink(sheet, link));
    // Has the same bytes as the sheet, so the check below shows that a sheet is known by which
    // file it is and not by its content.
    writeFileBytes(folder.filePath(QStringLiteral("Art.qly")), "records");

    SheetStamps stamps;
    // Taken under the link's name, yet the sheet's own path and a path with a ./ in it must both
    // be recognised; comparing the path strings would fail for each.
    stamps.take(link);
    EXPECT_TRUE(stamps.isFor(sheet));
    EXPECT_TRUE(stamps.isFor(folder.filePath(QStringLiteral("./Math.qly"))));
    EXPECT_FALSE(stamps.isFor(folder.filePath(QStringLiteral("Art.qly"))));
    stamps.clear();
    EXPECT_FALSE(stamps.isFor(sheet));
}

} // namespace
