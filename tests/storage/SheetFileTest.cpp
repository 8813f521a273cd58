/*
 * Checks how a grade sheet is stored as a run of 128-byte records and read back: two counts and
 * the title, then the scores, the students' texts, and the assignments' names and points. annSheet
 * and annFile describe the same small sheet as an object and as bytes, so that both directions are
 * held against fixed bytes and not merely against each other. Later tests damage bytes, exceed
 * limits and make the device or disk fail. They check the reason given, and that a refused decode
 * leaves the sheet in memory, and a failed save the old file, unchanged.
 */
#include "SheetFile.h"
#include "FailingDevice.h"
#include "FileBytes.h"
#include "QtPrinters.h"
#include "RecordBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Math, with Ann (alias A) and a 10-point Quiz on which she scored `score`.
GradeSheet annSheet(const ScoreCell& score)
{
    GradeSheet sheet;
    sheet.setTitle(QStringLiteral("Math"));
    sheet.appendStudent(QStringLiteral("Ann"), QStringLiteral("A"));
    sheet.appendAssignment(QStringLiteral("Quiz"), 10);
    sheet.setScore(0, 0, score);
    return sheet;
}

// The eight records of annSheet, of which the fourth is the score under test; the two functions
// must be kept in step. Counts and scores begin with a two-byte type code, so 02 00 01 00 is the
// whole number 1. Texts such as the title begin with their length, and the points 0A 00 are a bare
// 10.
QByteArray annFile(const char* scoreRecord)
{
    return records({"02 00 01 00", "02 00 01 00", "04 00 4D 61 74 68", scoreRecord,
                    "03 00 41 6E 6E", "01 00 41", "04 00 51 75 69 7A", "0A 00"});
}

// Two students and three assignments, every cell telling where it is.
GradeSheet twoByThree()
{
    GradeSheet sheet;
    sheet.appendStudent(QStringLiteral("Bob"), QStringLiteral("B"));
    sheet.appendStudent(QStringLiteral("Cy"), QStringLiteral("C"));
    for (int a = 0; a < 3; ++a)
        sheet.appendAssignment(QStringLiteral("Test %1").arg(a + 1), qint16(20 + a));
    // Gives the scores 11, 12, 21, 22, 31 and 32: the tens digit is the assignment and the units
    // digit the student, so swapped indexes change a value.
    for (int a = 0; a < 3; ++a)
        for (int s = 0; s < 2; ++s)
            sheet.setScore(a, s, ScoreCell::whole(qint16(10 * (a + 1) + s + 1)));
    return sheet;
}

QByteArray encoded(const GradeSheet& sheet)
{
    QByteArray bytes;
    QString error;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed encoding is
    // recorded here and the caller goes on with whatever bytes holds.
    EXPECT_TRUE(encodeSheet(sheet, bytes, &error)) << error.toStdString();
    return bytes;
}

} // namespace

// The documented files, byte for byte, both ways.
TEST(SheetFile, MatchesTheKnownFilesByteForByte)
{
    struct Case
    {
        const char* intent;
        GradeSheet sheet;
        QByteArray bytes;
    };
    // The score records show four type codes: 2 with a 16-bit number, 5 with a double (00 00 00 00
    // 00 00 1E 40 is 7.5), 8 with a text's length and characters, and 0 for an empty cell. An
    // excused score has no code of its own; it is the text E.
    const Case cases[] = {
        {"an empty sheet is three records", GradeSheet(),
         records({"02 00 00 00", "02 00 00 00", "00 00"})},
        {"a whole-number score", annSheet(ScoreCell::whole(8)), annFile("02 00 08 00")},
        {"a real-number score", annSheet(ScoreCell::real(7.5)),
         annFile("05 00 00 00 00 00 00 00 1E 40")},
        {"an excused score", annSheet(ScoreCell::text(QStringLiteral("E"))),
         annFile("08 00 01 00 45")},
        {"an empty cell", annSheet(ScoreCell()), annFile("00 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        EXPECT_EQ(encoded(c.sheet).toHex(' '), c.bytes.toHex(' '));
        GradeSheet read;
        QString error;
        ASSERT_TRUE(decodeSheet(c.bytes, read, &error)) << error.toStdString();
        EXPECT_EQ(read, c.sheet);
    }
}

// Cells are stored assignment by assignment, then names and aliases, then
// the assignments' names and points.
TEST(SheetFile, PlacesEveryFieldInItsRecord)
{
    const QByteArray bytes = encoded(twoByThree());
    // The counts and title take 3 records, the scores 2 * 3 = 6, the students 2 * 2 = 4 and the
    // assignments 3 * 2 = 6: 19 records, or 2432 bytes.
    ASSERT_EQ(bytes.size(), (3 + 6 + 4 + 6) * 128);
    // k counts records from 1. Scores start at record 4 with two to an assignment, so record 6 is
    // the first one of assignment 2.
    auto record = [&](int k, int length) { return bytes.mid((k - 1) * 128, length).toHex(' '); };
    EXPECT_EQ(record(6, 4), QByteArray("02 00 15 00"));  // assignment 2, student 1: 21
    EXPECT_EQ(record(13, 3), QByteArray("01 00 43"));    // alias of student 2
    EXPECT_EQ(record(19, 2), QByteArray("16 00"));       // points of assignment 3: 22
    EXPECT_EQ(bytes.mid(4, 124), QByteArray(124, '\0')); // padding is zero
}

// Every kind of cell and every text survive a save and an open, with their
// kinds; texts at their limits and Windows-1252 letters included.
TEST(SheetFile, RoundTripsEveryKindOfCell)
{
    GradeSheet sheet = twoByThree();
    sheet.setTitle(QStringLiteral("Fran\u00e7ais \u2013 Period 2 \u20ac"));
    sheet.setStudentName(0, QString(126, QLatin1Char('n')));
    sheet.setStudentAlias(1, QStringLiteral("Z\u00fc\u00df"));
    sheet.setAssignmentName(2, QString());
    sheet.setAssignmentValue(1, -5);
    sheet.setScore(0, 0, ScoreCell());
    sheet.setScore(0, 1, ScoreCell::whole(-32768));
    sheet.setScore(1, 0, ScoreCell::real(7.3));
    // This sum is not the double 0.3, so the exact comparison below fails if the value is rounded
    // or passes through a short decimal text.
    sheet.setScore(1, 1, ScoreCell::real(0.1 + 0.2));
    sheet.setScore(2, 0, ScoreCell::text(QStringLiteral("e")));
    sheet.setScore(2, 1, ScoreCell::text(QString(124, QLatin1Char('9'))));

    GradeSheet read;
    QString error;
    ASSERT_TRUE(decodeSheet(encoded(sheet), read, &error)) << error.toStdString();
    EXPECT_EQ(read, sheet);
    EXPECT_EQ(read.score(0, 0).kind(), ScoreCell::Kind::Empty);
    EXPECT_EQ(read.score(1, 0).kind(), ScoreCell::Kind::Real);
    EXPECT_EQ(read.score(1, 1).realValue(), 0.1 + 0.2);
    EXPECT_FALSE(read.score(2, 0).isExcused());
}

// Large files are read in pieces; a sheet of more records than one piece
// holds comes back whole, and one cut short is refused.
TEST(SheetFile, RoundTripsThroughAFile)
{
    GradeSheet large;
    for (int a = 0; a < 100; ++a)
        large.appendAssignment(QStringLiteral("Test %1").arg(a + 1), 10);
    for (int s = 0; s < 120; ++s)
        large.appendStudent(QStringLiteral("Student %1").arg(s + 1), QStringLiteral("S"));
    for (int a = 0; a < 100; ++a)
        for (int s = 0; s < 120; ++s)
            large.setScore(a, s,
                           (a + s) % 3 ? ScoreCell::real(a + s / 4.0)
                                       : ScoreCell::text(QStringLiteral("E")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("class.qly"));
    // The large sheet has to come last, because the file it leaves at path is the one shortened
    // below.
    for (const GradeSheet& sheet : {twoByThree(), large}) {
        QString error;
        ASSERT_TRUE(writeSheetFile(path, sheet, &error)) << error.toStdString();
        GradeSheet read;
        ASSERT_TRUE(readSheetFile(path, read, &error)) << error.toStdString();
        EXPECT_EQ(read, sheet);
    }

    // Removing one record takes away the points of assignment 100. The counts at the start are
    // intact, so the message can still name them.
    ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() - 128));
    GradeSheet read;
    QString error;
    EXPECT_FALSE(readSheetFile(path, read, &error));
    EXPECT_EQ(error, QStringLiteral("the file is damaged: it is too short for 120 students and 100 "
                                    "assignments"));
}

// Bytes after the last record (an old file written over a larger one) and a
// last record cut short after its value are both read.
TEST(SheetFile, ReadsFilesOfOtherLengths)
{
    const GradeSheet sheet = annSheet(ScoreCell::whole(8));
    const QByteArray bytes = annFile("02 00 08 00");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("class.qly"));
    // The first content has a second whole sheet behind the eight records. The second ends after
    // two bytes of record 8, just enough for the points 0A 00, so the missing padding does not
    // matter; RefusesDamagedFiles shows that one byte fewer is refused.
    for (const QByteArray& content : {bytes + encoded(twoByThree()), bytes.left(7 * 128 + 2)}) {
        writeFileBytes(path, content);
        GradeSheet read;
        QString error;
        ASSERT_TRUE(readSheetFile(path, read, &error)) << error.toStdString();
        EXPECT_EQ(read, sheet);
    }
}

// A file that cannot be a sheet is refused with the reason, and the sheet
// in memory stays as it was.
TEST(SheetFile, RefusesDamagedFiles)
{
    const QByteArray ann = annFile("02 00 08 00");
    // Swaps record k, counted from 1, in a copy of the good file, so a case built with it has a
    // single fault and the length stays the same.
    auto withRecord = [&](int k, const char* record) {
        QByteArray bytes = ann;
        bytes.replace((k - 1) * 128, 128, records({record}));
        return bytes;
    };
    struct Case
    {
        const char* intent;
        QByteArray bytes;
        const char* error;
    };
    // The count that is not whole is 1.0 as a double: its type code is refused, not its value. FF
    // 7F is 32767, and two such counts would mean over a thousand million scores, yet the file has
    // three records. 7D 00 is 125, one past the limit for a score, and 7F 00 is 127, one past that
    // for a name. The last text announces 10 characters and has two.
    const Case cases[] = {
        {"an empty file", QByteArray(), "it ends before the number of students"},
        {"a negative count", withRecord(1, "02 00 FF FF"), "the number of students is negative"},
        {"a count that is not whole", withRecord(2, "05 00 00 00 00 00 00 00 F0 3F"),
         "the number of assignments is not a whole number"},
        {"counts the file is too short for", ann.left(3 * 128),
         "it is too short for 1 student and 1 assignment"},
        {"the largest counts in a tiny file", records({"02 00 FF 7F", "02 00 FF 7F", "00 00"}),
         "it is too short for 32767 students and 32767 assignments"},
        {"an unknown kind of cell", withRecord(4, "07 00 01 00"),
         "the score of student 1 on assignment 1 is of an unknown kind (type code 7)"},
        {"a single-precision cell", withRecord(4, "04 00 00 00 60 41"), "(type code 4)"},
        {"a text cell longer than its record", withRecord(4, "08 00 7D 00"),
         "the score of student 1 on assignment 1 is longer than its record can hold"},
        {"a name longer than its record", withRecord(5, "7F 00 41"),
         "the name of student 1 is longer than its record can hold"},
        {"a last value cut short", ann.left(7 * 128 + 1),
         "it is too short for 1 student and 1 assignment"},
        {"a last text cut short",
         records({"02 00 00 00", "02 00 00 00", "0A 00 41 42"}).left(256 + 4),
         "it ends before the sheet title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        GradeSheet sheet = twoByThree();
        QString error;
        EXPECT_FALSE(decodeSheet(c.bytes, sheet, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("the file is damaged: ")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1StringView(c.error))) << error.toStdString();
        EXPECT_EQ(sheet, twoByThree());
    }
}

TEST(SheetFile, ReportsAFileThatCannotBeOpened)
{
    QTemporaryDir dir;
    GradeSheet sheet;
    QString error;
    EXPECT_FALSE(readSheetFile(dir.filePath(QStringLiteral("none.qly")), sheet, &error));
    // The callers put the file's name before the reason; the reason must not
    // name it a second time.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QStringLiteral("none.qly"))) << error.toStdString();
}

// A text the record cannot hold is refused with the field named, and the
// file on disk keeps its old content.
TEST(SheetFile, RefusesTextsThatDoNotFit)
{
    struct Case
    {
        std::function<void(GradeSheet&)> change;
        const char* error;
    };
    // Scores may have two characters fewer than names because their type code shares the record.
    // The emoji is a surrogate pair in a QString, and the message has to quote it whole, not half
    // of it.
    const Case cases[] = {
        {[](GradeSheet& s) { s.setTitle(QString(127, QLatin1Char('T'))); },
         "the sheet title is too long to store (at most 126 characters)"},
        {[](GradeSheet& s) { s.setStudentName(2, QString(127, QLatin1Char('x'))); },
         "the name of student 3 is too long to store (at most 126 characters)"},
        {[](GradeSheet& s) { s.setScore(1, 0, ScoreCell::text(QString(125, QLatin1Char('1')))); },
         "the score of student 1 on assignment 2 is too long to store (at most 124 characters)"},
        {[](GradeSheet& s) { s.setStudentAlias(1, QStringLiteral("\u0141ukasz")); },
         "the alias of student 2 holds the character \u201c\u0141\u201d, which the file cannot "
         "store"},
        {[](GradeSheet& s) { s.setAssignmentName(0, QStringLiteral("Quiz \U0001F600")); },
         "the name of assignment 1 holds the character \u201c\U0001F600\u201d"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("class.qly"));
    GradeSheet old = twoByThree();
    // The case that changes the student at index 2 needs a third student.
    old.appendStudent(QStringLiteral("Dee"), QStringLiteral("D"));
    ASSERT_TRUE(writeSheetFile(path, old, nullptr));
    const QByteArray oldBytes = existingFileBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        GradeSheet sheet = old;
        c.change(sheet);
        QString error;
        EXPECT_FALSE(writeSheetFile(path, sheet, &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_EQ(existingFileBytes(path), oldBytes);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("class.qly")});
}

TEST(SheetFile, ReportsADeviceThatFails)
{
    GradeSheet big;
    for (int s = 0; s < 300; ++s)
        big.appendStudent(QStringLiteral("Student %1").arg(s), QString());
    big.appendAssignment(QStringLiteral("Quiz"), 10);
    // Fails at the first hand-over (large sheets) and at the last one.
    for (qint64 capacity : {qint64(0), qint64(64 * 1024)}) {
        // big takes 3 + 300 + 600 + 2 = 905 records, or 115,840 bytes, so a device with room for
        // 64 KiB still fails before the end.
        FailingDevice device(capacity);
        QString error;
        EXPECT_FALSE(writeSheet(device, big, &error));
        EXPECT_EQ(error, QStringLiteral("the file could not be written (No space left on device)"));
    }
}

// The disk refusing the data part of the way through (here a file-size
// limit) leaves the old file as it was.
TEST(SheetFile, KeepsTheOldFileWhenTheDiskFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("class.qly"));
    ASSERT_TRUE(writeSheetFile(path, twoByThree(), nullptr));
    const QByteArray oldBytes = existingFileBytes(path);

    GradeSheet big;
    for (int s = 0; s < 1000; ++s)
        big.appendStudent(QStringLiteral("Student %1").arg(s), QString());
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it is, so an ordinary user may raise
    // the soft one back to its saved value.
    rlimit small = saved;
    small.rlim_cur = 16 * 1024;
    // Going over the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
    // the write fails with EFBIG instead, whose text is the File too large expected below.
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = writeSheetFile(path, big, &error);
    // The limit binds the whole process, so it is lifted before anything is checked; otherwise
    // later writes by this or other tests could fail too.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("File too large"));
    EXPECT_EQ(existingFileBytes(path), oldBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("class.qly")});
}

TEST(SheetFile, ReportsAMissingFolder)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(
        writeSheetFile(dir.filePath(QStringLiteral("missing/class.qly")), GradeSheet(), &error));
    EXPECT_EQ(error, QStringLiteral("No such file or directory"));
}

TEST(SheetFile, ReportsAReadOnlyFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    QTemporaryDir dir;
    QString error;
    // Without write permission the folder can still be entered and listed, but no file can be
    // created in it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(writeSheetFile(dir.filePath(QStringLiteral("class.qly")), GradeSheet(), &error));
    EXPECT_EQ(error, QStringLiteral("Permission denied"));
    // Gives the write permission back before dir cleans the folder up.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
