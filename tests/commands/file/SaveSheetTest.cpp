#include "SaveSheet.h"
#include "FileCommandsFixture.h"

#include "FileNodes.h"
#include "SmallDisk.h"

#include <QFileInfo>

#include <unistd.h>

namespace {

using FileNodes::nodeAt;

using SaveSheet = FileCommandsTest;

TEST_F(SaveSheet, TheFirstSaveAsksForANameAndWritesTheSheet)
{
    document.sheet = makeSheet(3, 2, QStringLiteral("Art - 4"));
    document.unsavedChanges = true;
    const QString path = gradesFile(QStringLiteral("Art.qly"));

    dialogs.expectSaveFile(gradesFile(QStringLiteral("Art")));
    EXPECT_TRUE(saveSheet(context));

    const auto& shown = dialogs.shown(0);
    EXPECT_EQ(shown.title, QStringLiteral("Save Gradesheet"));
    EXPECT_EQ(shown.filter, QStringLiteral("Gradesheet|*.qly"));
    EXPECT_EQ(shown.folder, dialogFolder());
    // ".qly" is added to the typed name, so that Open shows the file.
    EXPECT_FALSE(QFileInfo::exists(gradesFile(QStringLiteral("Art"))));
    EXPECT_EQ(readSheet(path), document.sheet);
    EXPECT_EQ(document.currentFile, path);
    EXPECT_EQ(document.fileTitle, QStringLiteral("Art.qly"));
    EXPECT_EQ(view.caption(), QStringLiteral("Art.qly"));
    EXPECT_EQ(document.saveMode, SaveMode::Save);
    EXPECT_FALSE(document.unsavedChanges);
    EXPECT_EQ(settings.recentFiles[0], path);
    EXPECT_EQ(readSettings(appFolder()).recentFiles[0], path);
}

// Save and Save As add ".qly" to a name that does not end in it, in any
// letter case; the file is then listed once, and Open's filter shows it.
TEST_F(SaveSheet, ANameWithoutQlyGetsIt)
{
    const struct
    {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"Science7", "Science7.qly"},
        {"Period 2.Math", "Period 2.Math.qly"},
        {"Math.QLY", "Math.QLY"},
        {"Art.qly", "Art.qly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Run run(*this);
        document = {};
        document.sheet = makeSheet(1, 1);
        run.dialogs.expectSaveFile(gradesFile(QString::fromUtf8(c.typed)));
        EXPECT_TRUE(saveSheet(run.context));
        const QString saved = gradesFile(QString::fromUtf8(c.saved));
        EXPECT_EQ(readSheet(saved), document.sheet);
        EXPECT_EQ(document.currentFile, saved);

        // Saved again under the same typed name: still one entry.
        run.dialogs.expectSaveFile(gradesFile(QString::fromUtf8(c.typed)));
        if (QString::fromUtf8(c.typed) != QString::fromUtf8(c.saved))
            run.dialogs.expectMessage(Reply::Yes); // replace the file the name now means
        EXPECT_TRUE(saveSheetAs(run.context));
        EXPECT_EQ(settings.recentFiles[0], saved);
        EXPECT_NE(settings.recentFiles[1], saved);
    }
}

TEST_F(SaveSheet, SaveWritesStraightToTheCurrentFileEvenWhenUnchanged)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    openedAndChanged(path, makeSheet(1, 1));
    document.unsavedChanges = false;

    EXPECT_TRUE(saveSheet(context));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(readSheet(path), document.sheet);
    EXPECT_EQ(view.caption(), QStringLiteral("Math.qly"));
}

TEST_F(SaveSheet, SaveAsAlwaysAsksAndTheSheetTakesTheNewFile)
{
    const QString old = gradesFile(QStringLiteral("Math.qly"));
    const QString copy = gradesFile(QStringLiteral("Math2.qly"));
    openedAndChanged(old, makeSheet(1, 1));
    settings.recentFiles = {old};

    dialogs.expectSaveFile(copy);
    EXPECT_TRUE(saveSheetAs(context));
    EXPECT_EQ(document.currentFile, copy);
    EXPECT_EQ(document.saveMode, SaveMode::Save);
    EXPECT_EQ(readSheet(copy), document.sheet);
    EXPECT_NE(readSheet(old), document.sheet);
    EXPECT_EQ(settings.recentFiles[0], copy);
    EXPECT_EQ(settings.recentFiles[1], old);
}

TEST_F(SaveSheet, ACancelledDialogWritesNothingAndLeavesTheSheetWithoutAFile)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    openedAndChanged(path, makeSheet(1, 1));
    const QByteArray onDisk = fileBytes(path);

    dialogs.expectSaveFile(QString());
    EXPECT_FALSE(saveSheetAs(context));
    EXPECT_TRUE(document.currentFile.isEmpty());
    EXPECT_EQ(document.saveMode, SaveMode::SaveAs);
    EXPECT_TRUE(document.unsavedChanges);
    EXPECT_EQ(fileBytes(path), onDisk);
    EXPECT_FALSE(view.caption());

    // So the next plain Save asks for a name again.
    document.saveMode = SaveMode::Save;
    dialogs.expectSaveFile(QString());
    EXPECT_FALSE(saveSheet(context));
    EXPECT_EQ(dialogs.shown(1).kind, ScriptedDialogService::Kind::SaveFile);
}

TEST_F(SaveSheet, AFailedWriteIsReportedAndKeepsTheChangesPathAndOldFile)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    const QString notAFolder = gradesFile(QStringLiteral("plain-file"));
    writeFileBytes(notAFolder, "x");
    const QString readOnly = QDir(appFolder()).filePath(QStringLiteral("read-only"));
    QDir().mkpath(readOnly);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    const bool permissionsBind = geteuid() != 0; // root writes anyway
    const QString fifo = gradesFile(QStringLiteral("Pipe.qly"));
    ASSERT_TRUE(FileNodes::makeFifo(fifo));

    struct Case
    {
        const char* intent;
        bool saveAs;
        QString target;    // the name typed into the save dialog (Save As only)
        QString longTitle; // a title that does not fit its record
    } cases[] = {
        {"a title too long for its record", false, {}, QString(200, u'T')},
        {"Save As into a plain file's 'folder'", true, notAFolder + QStringLiteral("/New.qly"), {}},
        {"Save As into a read-only folder", true, readOnly + QStringLiteral("/New.qly"), {}},
        {"Save As onto a FIFO", true, fifo, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        if (c.target.startsWith(readOnly) && !permissionsBind)
            continue;
        Run run(*this);
        openedAndChanged(path, makeSheet(2, 1));
        if (!c.longTitle.isEmpty())
            document.sheet.setTitle(c.longTitle);
        const QByteArray onDisk = fileBytes(path);
        const GradeSheet changed = document.sheet;
        const FileNodes::Node targetBefore = nodeAt(c.target);
        settings.recentFiles = {path};

        if (c.saveAs)
            run.dialogs.expectSaveFile(c.target);
        run.dialogs.expectMessage(Reply::Ok);
        EXPECT_FALSE(c.saveAs ? saveSheetAs(run.context) : saveSheet(run.context));

        const auto& report = run.dialogs.shown(c.saveAs ? 1 : 0);
        // The file is named once, with the reason.
        EXPECT_EQ(report.prompt.count(c.saveAs ? c.target : path), 1)
            << report.prompt.toStdString();
        EXPECT_EQ(report.icon, Icon::Critical);
        EXPECT_TRUE(document.unsavedChanges);
        EXPECT_EQ(document.sheet, changed);
        EXPECT_EQ(document.currentFile, path);
        EXPECT_EQ(document.fileTitle, QStringLiteral("Math.qly"));
        EXPECT_FALSE(run.view.caption());
        EXPECT_EQ(fileBytes(path), onDisk);
        EXPECT_EQ(settings.recentFiles[0], path);
        EXPECT_TRUE(settings.recentFiles[1].isEmpty());
        EXPECT_EQ(nodeAt(c.target), targetBefore); // still missing, or still the FIFO
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The disk fills up: the buffered end of the sheet is refused at the last
// moment. The teacher is told why, the file keeps its old bytes and the
// sheet stays changed, with its path and caption.
TEST_F(SaveSheet, AFullDiskIsReportedAndTheOldFileStays)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString path = disk.filePath(QStringLiteral("Math.qly"));
    openedAndChanged(path, makeSheet(2, 1));
    document.sheet = makeSheet(300, 1);
    view.setCaption(document.fileTitle);
    const QByteArray onDisk = fileBytes(path);
    disk.fill();

    dialogs.expectMessage(Reply::Ok);
    EXPECT_FALSE(saveSheet(context));
    EXPECT_EQ(dialogs.shown(0).prompt, QStringLiteral("The grade sheet could not be saved as %1:\n"
                                                      "No space left on device\n\n"
                                                      "Your changes are not saved yet.")
                                           .arg(path));
    EXPECT_EQ(fileBytes(path), onDisk);
    EXPECT_EQ(
        QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
        (QStringList{QStringLiteral("filler"), QStringLiteral("Math.qly")}));
    EXPECT_TRUE(document.unsavedChanges);
    EXPECT_EQ(document.currentFile, path);
    EXPECT_EQ(view.caption(), QStringLiteral("Math.qly"));
}

// A teacher's own link to a sheet in another folder: Open reads the sheet
// it leads to, and Save replaces that sheet and keeps the link.
TEST_F(SaveSheet, ALinkToASheetElsewhereKeepsWorking)
{
    const QString elsewhere = QDir(appFolder()).filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QString target = elsewhere + QStringLiteral("/Math.qly");
    const QString link = gradesFile(QStringLiteral("Math.qly"));
    writeSheet(target, makeSheet(1, 1));
    ASSERT_TRUE(FileNodes::makeLink(target, link));
    openedAndChanged(link, readSheet(link));

    EXPECT_TRUE(saveSheet(context));
    EXPECT_EQ(nodeAt(link).kind, mode_t(S_IFLNK));
    EXPECT_EQ(readSheet(target), document.sheet);
    EXPECT_EQ(document.currentFile, link);
    EXPECT_EQ(view.caption(), QStringLiteral("Math.qly"));
}

} // namespace
