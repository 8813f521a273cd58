/*
 * Runs the two start-up steps against settings files on disk and checks what they leave in memory,
 * in the view and in the files. Each test prepares a folder or a document, calls load() once and
 * then compares. The document, settings, fonts and view are shared with the fixture, so a value
 * set before load() shows whether start-up changes it.
 */
#include "StartUp.h"
#include "FileCommandsFixture.h"
#include "SettingsFiles.h"

#include <QFileInfo>

namespace {

using StartUp = FileCommandsTest;

// Both halves of the load, as the window runs them.
void load(CommandContext& context)
{
    startUpSettings(context);
    startUpSheet(context);
}

TEST_F(StartUp, AFirstStartInAnEmptyFolderCreatesGradesAndTheDefaultFont)
{
    const QString fresh = QDir(appFolder()).filePath(QStringLiteral("fresh/quillery"));
    // Shares the fixture's document, settings and view but works on a path below appFolder() that
    // this test has not created, so the grades folder checked later has to come from start-up.
    CommandContext first{document, figures, settings, printFont, dialogFont, dialogs, view, fresh};
    // Each of these values differs from what a new sheet has, so the checks below fail if start-up
    // leaves the document alone. Only the title is expected to survive: the 2 by 2 sheet ends as 0
    // by 0 but is still called "Kept".
    document.sheet = makeSheet(2, 2, QStringLiteral("Kept"));
    document.unsavedChanges = true;
    document.saveMode = SaveMode::Save;

    load(first);

    EXPECT_TRUE(QFileInfo(gradesFolder(fresh)).isDir());
    EXPECT_EQ(settings.gradingScale, GradingScale{});
    EXPECT_TRUE(settings.schoolName.isEmpty());
    EXPECT_TRUE(settings.teacherName.isEmpty());
    // The list is dereferenced next, so the test has to stop here when the view was given none.
    ASSERT_TRUE(view.recentFiles());
    for (const QString& entry : *view.recentFiles())
        EXPECT_TRUE(entry.isEmpty());
    EXPECT_EQ(printFont, PrintFont{});
    EXPECT_EQ(readSettings(fresh).printFont, PrintFont{}); // Times New Roman, 14
    EXPECT_EQ(document.saveMode, SaveMode::SaveAs);
    EXPECT_FALSE(document.unsavedChanges);
    EXPECT_EQ(document.sheet.studentCount(), 0);
    EXPECT_EQ(document.sheet.assignmentCount(), 0);
    EXPECT_EQ(document.sheet.title(), QStringLiteral("Kept"));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StartUp, ReadsTheSettingsFilesWritten)
{
    QString error;
    GradingScale scale;
    scale.thresholds = {90, 80, 70, 60, 50};
    scale.roundUp = QStringLiteral("0.5");
    ASSERT_TRUE(writeGradingScale(appFolder(), scale, &error));
    ASSERT_TRUE(writeSchoolName(appFolder(), QStringLiteral("Hill School"), &error));
    ASSERT_TRUE(writeTeacherName(appFolder(), QStringLiteral("Ms Lee"), &error));
    const PrintFont arial{QStringLiteral("Arial"), 10.0f};
    ASSERT_TRUE(writePrintFont(appFolder(), arial, &error));
    const QString math = gradesFile(QStringLiteral("Math.qly"));
    const QString art = gradesFile(QStringLiteral("Art.qly"));
    ASSERT_TRUE(writeRecentFiles(appFolder(), {math, art}, &error));

    load(context);

    EXPECT_EQ(settings.gradingScale, scale);
    EXPECT_EQ(settings.schoolName, QStringLiteral("Hill School"));
    EXPECT_EQ(settings.teacherName, QStringLiteral("Ms Lee"));
    EXPECT_EQ(printFont, arial);
    EXPECT_EQ(dialogFont, arial); // the font dialog opens on it
    // Entry 1 shows only its file name, entry 2 its whole path.
    const RecentFileList expected = {QStringLiteral("Math.qly"), art};
    EXPECT_EQ(settings.recentFiles, expected);
    ASSERT_TRUE(view.recentFiles());
    EXPECT_EQ(*view.recentFiles(), expected);
}

TEST_F(StartUp, AScaleWithoutAThresholdForAIsReplacedInMemoryOnly)
{
    QString error;
    GradingScale scale;
    scale.thresholds = {0, 80, 70, 60, 50};
    ASSERT_TRUE(writeGradingScale(appFolder(), scale, &error));
    const QString file = QDir(appFolder()).filePath(SettingsFiles::gradingScale);
    // Taken before load(), so that a rewrite of the file during start-up would show.
    const QByteArray bytes = readBytes(file);

    load(context);
    // The whole scale is replaced, not just the missing first threshold: the valid 80, 70, 60 and
    // 50 become 86, 76, 70 and 60.
    EXPECT_EQ(settings.gradingScale.thresholds, (std::array<qint16, 5>{94, 86, 76, 70, 60}));
    EXPECT_EQ(readBytes(file), bytes);
}

TEST_F(StartUp, AFontFileWithOnlyTheNameIsRewrittenWithTheDialogsFont)
{
    // Record 1: the tagged text "Arial"; no record 2.
    QByteArray record(128, '\0');
    // The length 9 (four leading bytes and five letters) is given because the text contains zero
    // bytes, at which a plain C string would end. The literal is split before "Arial" since the A
    // would otherwise be read as another digit of the hex escape. Nine bytes replace nine, so the
    // record stays 128 long.
    record.replace(0, 9,
                   QByteArray("\x08\x00\x05\x00"
                              "Arial",
                              9));
    const QString file = QDir(appFolder()).filePath(SettingsFiles::defaultPrintFont);
    writeBytes(file, record);

    load(context);
    EXPECT_EQ(printFont, PrintFont{});
    EXPECT_EQ(readSettings(appFolder()).printFont, PrintFont{});
}

} // namespace
