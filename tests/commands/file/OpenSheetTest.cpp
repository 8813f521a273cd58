/*
 * Checks the two ways to load a sheet: openSheet, which asks for a file, and openRecentFile, which
 * takes an index into the recent list. Both ask before discarding unsaved changes, and both
 * replace the document only once the file has been read. A successful load also moves the file to
 * the top of the recent list, in memory and on disk, and updates the view. A failed or refused
 * load leaves the sheet and the list as they were, but cancelling the file dialog does clear the
 * current file.
 */
#include "OpenSheet.h"
#include "FileCommandsFixture.h"
#include "FileNodes.h"
#include "RecentFiles.h"
#include "SettingsFiles.h"

namespace {

using OpenSheet = FileCommandsTest;

TEST_F(OpenSheet, OpensTheChosenFileInTheOrderOfTheFile)
{
    GradeSheet onDisk = makeSheet(3, 2, QStringLiteral("Algebra - 2"));
    onDisk.setStudentName(0, QStringLiteral("Zed")); // not sorted, and stays so
    const QString path = gradesFile(QStringLiteral("Algebra.qly"));
    writeSheet(path, onDisk);
    // Starts from the other mode, so that finding Save afterwards proves that opening set it.
    document.saveMode = SaveMode::SaveAs;

    dialogs.expectOpenFile(path);
    EXPECT_TRUE(openSheet(context));

    const auto& shown = dialogs.shown(0);
    EXPECT_EQ(shown.title, QStringLiteral("Open Gradesheet"));
    EXPECT_EQ(shown.filter, QStringLiteral("Gradesheet|*.qly"));
    EXPECT_EQ(shown.folder, dialogFolder());

    EXPECT_EQ(document.sheet, onDisk);
    EXPECT_EQ(document.currentFile, path);
    EXPECT_EQ(document.fileTitle, QStringLiteral("Algebra.qly"));
    EXPECT_EQ(document.saveMode, SaveMode::Save);
    EXPECT_FALSE(document.unsavedChanges);
    EXPECT_EQ(settings.recentFiles[0], path);
    // Reads the list back from the settings folder, since a change in memory alone would be lost
    // at the next start.
    EXPECT_EQ(readSettings(appFolder()).recentFiles[0], path);
    const QStringList tail = {
        QStringLiteral("setAssignmentScrollMaximum 2"), QStringLiteral("setStudentScrollMaximum 3"),
        QStringLiteral("setCaption Algebra.qly"), QStringLiteral("resetHeadingToggles"),
        QStringLiteral("refreshSheet")};
    // Only the end of the call list is compared, so calls made earlier during the load do not
    // matter here. The sheet has 3 students and 2 assignments, hence the maxima 3 and 2, and both
    // are set before the final refresh.
    EXPECT_EQ(view.calls().mid(view.calls().size() - tail.size()), tail);
}

TEST_F(OpenSheet, AChangedSheetIsDiscardedOnlyWhenTheTeacherAgrees)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    const QString other = gradesFile(QStringLiteral("Other.qly"));
    writeSheet(other, makeSheet(1, 1));

    for (const bool throughRecentEntry : {false, true}) {
        SCOPED_TRACE(throughRecentEntry ? "recent entry" : "Open");
        Run run(*this);
        openedAndChanged(mine, makeSheet(2, 2));
        const GradeSheet changed = document.sheet;
        // Puts the other file in entry 0, so both ways of opening would lead to the same sheet.
        settings.recentFiles = {other, mine};
        // No file dialog is scripted even for Open, because the No comes before a file is chosen.
        // The second reply closes the notice that the load was cancelled.
        run.dialogs.expectMessage(Reply::No).expectMessage(Reply::Ok);

        EXPECT_FALSE(throughRecentEntry ? openRecentFile(run.context, 0) : openSheet(run.context));

        const auto& question = run.dialogs.shown(0);
        EXPECT_EQ(question.prompt,
                  QStringLiteral(
                      "Are you sure you want to load a new grade sheet without saving this one?"));
        EXPECT_EQ(question.title, QStringLiteral("Load File"));
        EXPECT_EQ(question.buttons, Buttons::YesNo);
        const auto& cancelled = run.dialogs.shown(1);
        EXPECT_EQ(cancelled.prompt, QStringLiteral("Load File Canceled"));
        EXPECT_EQ(cancelled.title, QStringLiteral("Cancelation"));
        EXPECT_EQ(cancelled.icon, Icon::Critical);
        EXPECT_EQ(cancelled.buttons, Buttons::Ok);
        EXPECT_EQ(document.sheet, changed);
        EXPECT_EQ(document.currentFile, mine);
        EXPECT_TRUE(document.unsavedChanges);
        EXPECT_EQ(settings.recentFiles[0], other);
        // With no refresh, the sheet on screen is not redrawn for a load that did not happen.
        EXPECT_EQ(run.view.refreshCount(), 0);
    }
}

TEST_F(OpenSheet, AnsweringYesOnAChangedSheetOpensTheFile)
{
    const QString other = gradesFile(QStringLiteral("Other.qly"));
    // Four students against the two of the open sheet make it plain which one the document holds
    // afterwards.
    writeSheet(other, makeSheet(4, 1));
    openedAndChanged(gradesFile(QStringLiteral("Mine.qly")), makeSheet(2, 2));

    dialogs.expectMessage(Reply::Yes).expectOpenFile(other);
    EXPECT_TRUE(openSheet(context));
    EXPECT_EQ(document.sheet.studentCount(), 4);
    EXPECT_EQ(document.currentFile, other);
    EXPECT_FALSE(document.unsavedChanges);
}

TEST_F(OpenSheet, ACancelledDialogKeepsTheSheetButForgetsItsFile)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    openedAndChanged(mine, makeSheet(2, 2));
    // Without unsaved changes there is no question first, so the file dialog is the only one to
    // script.
    document.unsavedChanges = false;
    const GradeSheet before = document.sheet;

    dialogs.expectOpenFile(QString());
    EXPECT_FALSE(openSheet(context));

    EXPECT_EQ(document.sheet, before);
    EXPECT_TRUE(document.currentFile.isEmpty()); // the next Save asks for a name
    EXPECT_EQ(document.saveMode, SaveMode::Save);
    // This view was given neither a caption nor a recent list, so the screen keeps what it showed
    // although the document has lost its file.
    EXPECT_FALSE(view.caption());
    EXPECT_FALSE(view.recentFiles());
}

TEST_F(OpenSheet, ARecentEntryOpensWithoutADialogAndMovesToTheTop)
{
    const QString a = gradesFile(QStringLiteral("A.qly"));
    const QString b = gradesFile(QStringLiteral("B.qly"));
    writeSheet(b, makeSheet(2, 3));
    settings.recentFiles = {a, b};

    // The index counts from 0, so this opens b, the second entry.
    EXPECT_TRUE(openRecentFile(context, 1));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(document.currentFile, b);
    EXPECT_EQ(document.sheet.assignmentCount(), 3);
    EXPECT_EQ(settings.recentFiles[0], b);
    EXPECT_EQ(settings.recentFiles[1], a);
    // The third place stays empty: b was moved, not added a second time.
    EXPECT_TRUE(settings.recentFiles[2].isEmpty());
}

TEST_F(OpenSheet, ABareFileNameEntryIsLookedForInTheGradesFolder)
{
    const QString full = gradesFile(QStringLiteral("Math.qly"));
    writeSheet(full, makeSheet(5, 1));
    settings.recentFiles = {QStringLiteral("Math.qly"), gradesFile(QStringLiteral("Art.qly"))};

    // The entry holds no folder, so the name is completed with the grades folder before reading.
    // The document then carries the full path while the list keeps the short name.
    EXPECT_TRUE(openRecentFile(context, 0));
    EXPECT_EQ(document.sheet.studentCount(), 5);
    EXPECT_EQ(document.currentFile, full);
    EXPECT_EQ(view.caption(), QStringLiteral("Math.qly"));
    // The file is listed once, under its bare name.
    const RecentFileList expected = {QStringLiteral("Math.qly"),
                                     gradesFile(QStringLiteral("Art.qly"))};
    EXPECT_EQ(settings.recentFiles, expected);

    // Opened again by its full path through the dialog: still one entry.
    dialogs.expectOpenFile(full);
    EXPECT_TRUE(openSheet(context));
    EXPECT_EQ(settings.recentFiles, expected);
}

TEST_F(OpenSheet, AnUnreadableOrDamagedFileIsReportedAndChangesNothing)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    QByteArray truncated(3 * 128, '\0'); // counts of 5 students, 2 assignments, no more
    truncated[0] = 2;
    truncated[2] = 5;
    truncated[128] = 2;
    truncated[130] = 2;
    struct Case
    {
        const char* intent;
        const char* name;
        std::optional<QByteArray> bytes; // none: the file is missing
    } cases[] = {
        {"a missing file", "Gone.qly", std::nullopt},
        {"a file shorter than one record", "Short.qly", QByteArray("not a sheet")},
        {"a file shorter than its counts", "Truncated.qly", truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const QString bad = gradesFile(QString::fromUtf8(c.name));
        // The missing-file case writes nothing, so its path leads nowhere.
        if (c.bytes)
            writeFileBytes(bad, *c.bytes);
        Run run(*this);
        openedAndChanged(mine, makeSheet(2, 2));
        const GradeSheet before = document.sheet;
        settings.recentFiles = {mine};
        // Taken before the attempt, so that a failed load which still rewrote the saved list would
        // be noticed.
        const QByteArray recentOnDisk =
            fileBytes(QDir(appFolder()).filePath(SettingsFiles::recentFiles));

        // Three dialogs come in turn: Yes to discarding the changes, the choice of the bad file,
        // and the error report. The report is therefore shown(2).
        run.dialogs.expectMessage(Reply::Yes).expectOpenFile(bad).expectMessage(Reply::Ok);
        EXPECT_FALSE(openSheet(run.context));

        const auto& report = run.dialogs.shown(2);
        EXPECT_TRUE(report.prompt.contains(bad)) << report.prompt.toStdString();
        EXPECT_EQ(report.icon, Icon::Critical);
        EXPECT_EQ(document.sheet, before);
        // Unlike a cancelled dialog, a failed read keeps the current file, so the next Save still
        // goes to Mine.qly.
        EXPECT_EQ(document.currentFile, mine);
        EXPECT_EQ(document.fileTitle, QStringLiteral("Mine.qly"));
        EXPECT_EQ(document.saveMode, SaveMode::Save);
        // The Yes given earlier allows the changes to be discarded but does not drop them by
        // itself; they stay unsaved until another sheet has been read.
        EXPECT_TRUE(document.unsavedChanges);
        EXPECT_EQ(settings.recentFiles[0], mine);
        EXPECT_TRUE(settings.recentFiles[1].isEmpty());
        EXPECT_EQ(fileBytes(QDir(appFolder()).filePath(SettingsFiles::recentFiles)), recentOnDisk);
        EXPECT_FALSE(run.view.caption());
        EXPECT_EQ(run.view.refreshCount(), 0);
    }
}

// A recent-file entry or a chosen name that is a FIFO, a folder or a link
// to a device is refused at once (a FIFO would otherwise wait for a writer
// for ever), named once, and changes nothing.
TEST_F(OpenSheet, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const QString fifo = gradesFile(QStringLiteral("Pipe.qly"));
    const QString folder = gradesFile(QStringLiteral("Folder.qly"));
    const QString device = gradesFile(QStringLiteral("Zero.qly"));
    // These must exist before the loop. Otherwise the load would fail because the file is missing
    // and not because of its kind.
    ASSERT_TRUE(FileNodes::makeFifo(fifo));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Reading /dev/zero never reaches an end, so a link to it has to be judged by its target
    // before any reading starts.
    ASSERT_TRUE(FileNodes::makeLink(QStringLiteral("/dev/zero"), device));
    for (const QString& path : {fifo, folder, device}) {
        SCOPED_TRACE(path.toStdString());
        Run run(*this);
        settings.recentFiles = {path};
        // The document has no unsaved changes here, so the refusal is the only message.
        run.dialogs.expectMessage(Reply::Ok);
        EXPECT_FALSE(openRecentFile(run.context, 0));
        EXPECT_EQ(run.dialogs.shown(0).prompt,
                  QStringLiteral("The grade sheet %1 could not be opened:\n"
                                 "it is not a regular file")
                      .arg(path));
        EXPECT_TRUE(document.currentFile.isEmpty());
        EXPECT_EQ(run.view.refreshCount(), 0);
    }
}

TEST_F(OpenSheet, ADamagedRecentFileKeepsTheSheetsPath)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    const QString bad = gradesFile(QStringLiteral("Bad.qly"));
    writeFileBytes(bad, "xx");
    openedAndChanged(mine, makeSheet(1, 1));
    // Leaves out the discard question, so the single reply below belongs to the error report.
    document.unsavedChanges = false;
    settings.recentFiles = {mine, bad};

    dialogs.expectMessage(Reply::Ok);
    EXPECT_FALSE(openRecentFile(context, 1));
    EXPECT_EQ(document.currentFile, mine);
    EXPECT_EQ(settings.recentFiles[0], mine);
    // The damaged file is neither moved to the top nor dropped from the list, so it can be tried
    // again later.
    EXPECT_EQ(settings.recentFiles[1], bad);
}

} // namespace
