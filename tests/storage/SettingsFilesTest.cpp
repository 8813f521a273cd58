/*
 * Checks the settings files, where a folder holds separate small files for the settings and
 * readSettings gathers them into one AppSettings. Known bytes pin the layout of fixed-length
 * records, with the low byte of a number first, and the decode functions are fed hand-made bytes
 * to show what becomes of short or odd files. The write functions are checked for refusals too: a
 * value that does not fit must leave the old bytes, or no file, behind.
 */
#include "SettingsFiles.h"
#include "FileBytes.h"
#include "QtPrinters.h"
#include "RecordBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
GradingScale scale(std::array<qint16, 5> thresholds, const char* roundUp)
{
    GradingScale s;
    s.thresholds = thresholds;
    s.roundUp = QString::fromLatin1(roundUp);
    return s;
}

const GradingScale defaultScale = scale({94, 86, 76, 70, 60}, "0");
} // namespace

// The documented files, byte for byte, written and read back.
TEST(SettingsFiles, MatchesTheKnownFilesByteForByte)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QString error;
    const GradingScale ninety = scale({90, 80, 70, 60, 50}, "0.5");
    ASSERT_TRUE(writeGradingScale(folder, ninety, &error)) << error.toStdString();
    // The thresholds are bare two-byte numbers, 5A 00 being 90; the last record is a text with its
    // length in front, 03 00 and then the characters of 0.5.
    EXPECT_EQ(existingFileBytes(folder + QStringLiteral("/GradingScale.qly")).toHex(' '),
              records({"5A 00", "50 00", "46 00", "3C 00", "32 00", "03 00 30 2E 35"}).toHex(' '));

    // The font file uses tagged values: 08 00 marks a text, followed by its length 15 and Times
    // New Roman; 04 00 marks a single-precision number, and 00 00 60 41 is 14.0.
    ASSERT_TRUE(writePrintFont(folder, PrintFont{}, &error)) << error.toStdString();
    EXPECT_EQ(
        existingFileBytes(folder + QStringLiteral("/DefaultPrintFont.qly")).toHex(' '),
        records({"08 00 0F 00 54 69 6D 65 73 20 4E 65 77 20 52 6F 6D 61 6E", "04 00 00 00 60 41"})
            .toHex(' '));

    const AppSettings read = readSettings(folder);
    EXPECT_EQ(read.gradingScale, ninety);
    EXPECT_EQ(read.printFont, PrintFont{});
}

TEST(SettingsFiles, RoundTripsEverySetting)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Slots 1 to 7 stay empty between two filled ones, so a path that moved to another slot would
    // show. The 126 characters in slot 8 are the longest text a 128-byte record holds after its
    // two length bytes.
    std::array<QString, AppSettings::recentFileCount> recent;
    recent[0] = QStringLiteral("/home/t/Grades/Math \u00e9t\u00e9.qly");
    recent[8] = QString(126, QLatin1Char('p'));
    const PrintFont font{QStringLiteral("Arial"), 10.5f};
    const GradingScale ninety = scale({90, 0, 0, 0, 0}, "0.5");
    QString error;
    ASSERT_TRUE(writeSchoolName(folder, QStringLiteral("\u00c9cole Saint-Luc"), &error));
    ASSERT_TRUE(writeTeacherName(folder, QStringLiteral("Ms. O'Neil"), &error));
    ASSERT_TRUE(writeGradingScale(folder, ninety, &error));
    ASSERT_TRUE(writePrintFont(folder, font, &error));
    ASSERT_TRUE(writeRecentFiles(folder, recent, &error)) << error.toStdString();

    const AppSettings read = readSettings(folder);
    EXPECT_EQ(read.schoolName, QStringLiteral("\u00c9cole Saint-Luc"));
    EXPECT_EQ(read.teacherName, QStringLiteral("Ms. O'Neil"));
    EXPECT_EQ(read.gradingScale, ninety); // zeros after A's threshold stay
    EXPECT_EQ(read.printFont, font);
    EXPECT_EQ(read.recentFiles, recent);
}

TEST(SettingsFiles, StartsWithDefaultsInAnEmptyFolder)
{
    QTemporaryDir dir;
    const AppSettings read = readSettings(dir.path());
    EXPECT_EQ(read.schoolName, QString());
    EXPECT_EQ(read.teacherName, QString());
    EXPECT_EQ(read.gradingScale, defaultScale);
    EXPECT_FALSE(read.printFont.has_value());
    EXPECT_EQ(read.recentFiles, (std::array<QString, AppSettings::recentFileCount>{}));
}

// A short or odd file is read as far as it goes; what it lacks keeps its
// start-up value.
TEST(SettingsFiles, ReadsShortAndOddFilesAsFarAsTheyGo)
{
    // A first threshold of 0 makes the whole scale fall back to the default: the 80 in the second
    // record is not kept, and 86 comes back.
    EXPECT_EQ(
        decodeGradingScale(records({"00 00", "50 00", "46 00", "3C 00", "32 00", "01 00 30"})),
        defaultScale);
    EXPECT_EQ(decodeGradingScale(records({"5A 00", "50 00", "46 00", "3C 00", "32 00"})),
              scale({90, 80, 70, 60, 50}, "0"));
    // 129 bytes are one full record and one byte of the next. The half-present 80 is dropped, and
    // the later thresholds become 0 instead of the default 86, 76, 70 and 60.
    EXPECT_EQ(decodeGradingScale(records({"5A 00", "50 00"}).left(129)),
              scale({90, 0, 0, 0, 0}, "0"));

    const QByteArray name = records({"08 00 05 00 41 72 69 61 6C"});
    EXPECT_EQ(decodePrintFont(name + records({"04 00 00 00 20 41"})),
              (PrintFont{QStringLiteral("Arial"), 10.0f}));
    EXPECT_EQ(decodePrintFont(name), std::nullopt);                                  // no size
    EXPECT_EQ(decodePrintFont(name + records({"00 00"})), std::nullopt);             // empty size
    EXPECT_EQ(decodePrintFont(name + records({"04 00 00 00 00 00"})), std::nullopt); // size 0
    // The eight bytes are 10.0 in double precision. Type code 5 is refused as a font size although
    // the value itself would do.
    EXPECT_EQ(decodePrintFont(name + records({"05 00 00 00 00 00 00 00 24 40"})), std::nullopt);
    EXPECT_EQ(decodePrintFont(records({"08 00 00 00", "04 00 00 00 20 41"})), std::nullopt);

    // 7F 00 announces 127 characters, one more than a record can hold, so the third entry is
    // dropped while the first is kept; slots beyond the three records stay empty.
    const auto recent = decodeRecentFiles(records({"03 00 61 2E 71", "00 00", "7F 00 62"}));
    EXPECT_EQ(recent[0], QStringLiteral("a.q"));
    for (size_t i = 1; i < recent.size(); ++i)
        EXPECT_EQ(recent[i], QString()) << i; // includes the over-long third entry

    EXPECT_EQ(decodeTextSetting(QByteArray()), QString());
    EXPECT_EQ(decodeTextSetting(QByteArray::fromHex("0500414243")), QString()); // cut short
    // The bytes are Windows-1252, in which E9 is é and 80 is the euro sign.
    EXPECT_EQ(decodeTextSetting(QByteArray::fromHex("0300E98041")),
              QStringLiteral("\u00e9\u20acA"));
}

TEST(SettingsFiles, ReadsAnEmptySchoolNameFile)
{
    QTemporaryDir dir;
    writeFileBytes(dir.filePath(QStringLiteral("SchoolName.qly")), QByteArray());
    EXPECT_EQ(readSettings(dir.path()).schoolName, QString());
}

// A value the file cannot hold is refused with the field named, and the
// file keeps what it held.
TEST(SettingsFiles, RefusesValuesThatDoNotFit)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(writeSchoolName(folder, QStringLiteral("Old School"), nullptr));
    std::array<QString, AppSettings::recentFileCount> recent;
    ASSERT_TRUE(writeRecentFiles(folder, recent, nullptr));
    const QByteArray oldSchool = existingFileBytes(folder + QStringLiteral("/SchoolName.qly"));
    const QByteArray oldRecent = existingFileBytes(folder + QStringLiteral("/LS.qly"));

    QString error;
    EXPECT_FALSE(writeSchoolName(folder, QString(127, QLatin1Char('s')), &error));
    EXPECT_EQ(error,
              QStringLiteral("the school name is too long to store (at most 126 characters)"));
    recent[1] = QStringLiteral("/home/\u0142ukasz/Grades/a.qly");
    EXPECT_FALSE(writeRecentFiles(folder, recent, &error));
    EXPECT_EQ(error,
              QStringLiteral("the path of recent file 2 holds the character \u201c\u0142\u201d, "
                             "which the file cannot store"));
    // The type code takes two more bytes than a plain text needs, which leaves 128 - 2 - 2 = 124
    // characters. No font was stored before, so the refusal must not create the file either.
    EXPECT_FALSE(writePrintFont(folder, PrintFont{QString(125, QLatin1Char('f')), 12}, &error));
    EXPECT_EQ(error,
              QStringLiteral("the print font name is too long to store (at most 124 characters)"));

    EXPECT_EQ(existingFileBytes(folder + QStringLiteral("/SchoolName.qly")), oldSchool);
    EXPECT_EQ(existingFileBytes(folder + QStringLiteral("/LS.qly")), oldRecent);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/DefaultPrintFont.qly")));
}

// Writing a setting does not create the folder it belongs in.
TEST(SettingsFiles, ReportsAFolderThatCannotBeWritten)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(
        writeTeacherName(dir.filePath(QStringLiteral("missing")), QStringLiteral("T"), &error));
    // The reason alone: callers name the file.
    EXPECT_EQ(error, QStringLiteral("No such file or directory"));
}
