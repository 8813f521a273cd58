#include "StartUp.h"
#include "FileCommandsFixture.h"
#include "FileNodes.h"
#include "OpenSheet.h"

#include <functional>

namespace {

using StartUp = FileCommandsTest;

TEST_F(StartUp, EntryOneShowsOnlyItsFileNameAndIsKeptCut)
{
    const QString math = gradesFile(QStringLiteral("Math.qly"));
    const QString art = gradesFile(QStringLiteral("Art.qly"));
    QString error;
    ASSERT_TRUE(writeRecentFiles(appFolder(), {math, art}, &error));
    settings = readSettings(appFolder());

    fillRecentFiles(context);

    const RecentFileList expected = {QStringLiteral("Math.qly"), art};
    EXPECT_EQ(settings.recentFiles, expected);
    ASSERT_TRUE(view.recentFiles());
    EXPECT_EQ(*view.recentFiles(), expected);

    // Saving another sheet writes the cut entry back as it now stands.
    document.currentFile = gradesFile(QStringLiteral("Bio.qly"));
    rememberCurrentFile(context);
    const RecentFileList stored = {document.currentFile, QStringLiteral("Math.qly"), art};
    EXPECT_EQ(readSettings(appFolder()).recentFiles, stored);
}

// A sheet saved outside Grades keeps its folder through a restart: entry 1
// still opens it, and LS.qly still holds its whole path.
TEST_F(StartUp, EntryOneOutsideGradesKeepsItsPathAndOpens)
{
    const QString elsewhere = QDir(appFolder()).filePath(QStringLiteral("Desktop"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString math = QDir(elsewhere).filePath(QStringLiteral("Math.qly"));
    writeSheet(math, makeSheet(2, 1));
    QString error;
    ASSERT_TRUE(writeRecentFiles(appFolder(), {math}, &error));
    settings = readSettings(appFolder());

    fillRecentFiles(context);
    EXPECT_EQ(settings.recentFiles[0], math);

    EXPECT_TRUE(openRecentFile(context, 0));
    EXPECT_EQ(document.currentFile, math);
    EXPECT_EQ(document.sheet.studentCount(), 2);
    EXPECT_EQ(readSettings(appFolder()).recentFiles[0], math);
}

TEST_F(StartUp, AStoredFontBecomesThePrintFontAndTheDialogsFont)
{
    const PrintFont arial{QStringLiteral("Arial"), 10.0f};
    QString error;
    ASSERT_TRUE(writePrintFont(appFolder(), arial, &error));
    settings = readSettings(appFolder());

    settleDefaultPrintFont(context);
    EXPECT_EQ(printFont, arial);
    EXPECT_EQ(dialogFont, arial);
}

TEST_F(StartUp, WithoutACompleteStoredFontTheDialogsFontIsWritten)
{
    const QString file = QDir(appFolder()).filePath(SettingsFiles::defaultPrintFont);
    // No file at all, and a file holding only the name (tagged text "Arial").
    QByteArray nameOnly(128, '\0');
    nameOnly.replace(0, 9,
                     QByteArray("\x08\x00\x05\x00"
                                "Arial",
                                9));
    for (const QByteArray& bytes : {QByteArray(), nameOnly}) {
        SCOPED_TRACE(bytes.isEmpty() ? "no file" : "only the name");
        QFile::remove(file);
        if (!bytes.isEmpty())
            writeFileBytes(file, bytes);
        settings = readSettings(appFolder());

        settleDefaultPrintFont(context);
        EXPECT_EQ(printFont, PrintFont{});
        EXPECT_EQ(readSettings(appFolder()).printFont, PrintFont{}); // Times New Roman, 14
    }
}

// A font file that is a FIFO, or a link to a device or to some other file:
// start-up reads it as missing and goes on, never waits, and writes the
// dialog's font without touching what the name pointed to. A FIFO stays a
// FIFO; a link is replaced by the program's own file.
TEST_F(StartUp, AFontFileThatIsNoRegularFileIsReadAsMissingAndNothingElseIsWritten)
{
    const QString file = QDir(appFolder()).filePath(SettingsFiles::defaultPrintFont);
    const QString other = QDir(appFolder()).filePath(QStringLiteral("notes.txt"));
    struct Case
    {
        const char* what;
        std::function<bool()> make;
        mode_t kindAfter;
    };
    const Case cases[] = {
        {"a FIFO", [&] { return FileNodes::makeFifo(file); }, S_IFIFO},
        {"a link to a device",
         [&] { return FileNodes::makeLink(QStringLiteral("/dev/zero"), file); }, S_IFREG},
        {"a link to another file", [&] { return FileNodes::makeLink(other, file); }, S_IFREG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        writeFileBytes(other, "the teacher's notes");
        ASSERT_TRUE(c.make());
        settings = readSettings(appFolder());
        EXPECT_FALSE(settings.printFont.has_value());

        settleDefaultPrintFont(context);
        EXPECT_EQ(printFont, PrintFont{});
        EXPECT_EQ(FileNodes::nodeAt(file).kind, c.kindAfter);
        EXPECT_EQ(fileBytes(other), "the teacher's notes");
        EXPECT_EQ(FileNodes::nodeAt(QStringLiteral("/dev/zero")).kind, mode_t(S_IFCHR));
        if (c.kindAfter == S_IFREG) {
            EXPECT_EQ(readSettings(appFolder()).printFont, PrintFont{});
        }
    }
}

} // namespace
