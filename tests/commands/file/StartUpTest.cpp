#include "StartUp.h"
#include "FileCommandsFixture.h"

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

} // namespace
