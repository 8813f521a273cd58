#include "BackupCommands.h"
#include "BackupFolder.h"
#include "FileCommandsFixture.h"

#include <QFileInfo>

namespace {

const QString insertDisk =
    QStringLiteral("Please insert a disk into the A: (Floppy) Drive to begin the backup.");

class Backup : public FileCommandsTest
{
protected:
    Backup()
    {
        BackupFolder::forget();
        QDir().mkpath(disk());
    }
    ~Backup() override { BackupFolder::forget(); }

    QString disk() const { return QDir(appFolder()).filePath(QStringLiteral("disk")); }
    QString onDisk(const QString& name) const { return QDir(disk()).filePath(name); }
};

TEST_F(Backup, ThisFileNeedsASavedSheet)
{
    document.sheet = makeSheet(1, 1);
    dialogs.expectMessage(Reply::Ok);
    backupThisFile(context);
    const auto& shown = dialogs.shown(0);
    EXPECT_EQ(shown.prompt, QStringLiteral("The file you currently are working on is not saved."));
    EXPECT_EQ(shown.buttons, Buttons::Ok);
    EXPECT_EQ(shown.icon, Icon::None);
    EXPECT_TRUE(shown.title.isEmpty());
}

TEST_F(Backup, CancellingTheDiskQuestionOrTheFolderEndsSilently)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    openedAndChanged(path, makeSheet(1, 1));
    for (const bool cancelFolder : {false, true}) {
        SCOPED_TRACE(cancelFolder ? "folder dialog" : "disk question");
        Run run(*this);
        if (cancelFolder)
            run.dialogs.expectMessage(Reply::Ok).expectChooseFolder(QString());
        else
            run.dialogs.expectMessage(Reply::Cancel);
        backupThisFile(run.context);
        EXPECT_EQ(run.dialogs.shown(0).prompt, insertDisk);
        EXPECT_EQ(run.dialogs.shown(0).title, QStringLiteral("Backup"));
        EXPECT_EQ(run.dialogs.shown(0).buttons, Buttons::OkCancel);
        EXPECT_EQ(run.dialogs.shown().size(), cancelFolder ? 2u : 1u);
    }
    Run all(*this);
    all.dialogs.expectMessage(Reply::Cancel);
    backupAllFiles(all.context);
    EXPECT_FALSE(QFileInfo::exists(onDisk(QStringLiteral("Math.qly"))));
}

TEST_F(Backup, ThisFileCopiesTheSavedVersionAndReplacesAnOldCopy)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    const GradeSheet saved = makeSheet(2, 2);
    openedAndChanged(path, saved); // the change is not saved and not copied
    writeFileBytes(onDisk(QStringLiteral("Math.qly")), "an older backup");

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk());
    backupThisFile(context);
    EXPECT_EQ(dialogs.shown().size(), 2u); // nothing said on success
    EXPECT_EQ(fileBytes(onDisk(QStringLiteral("Math.qly"))), fileBytes(path));
    EXPECT_EQ(readSheet(onDisk(QStringLiteral("Math.qly"))), saved);
    EXPECT_EQ(document.fileTitle, QStringLiteral("Math.qly"));
}

TEST_F(Backup, TheFolderDialogOpensWhereTheLastBackupWent)
{
    openedAndChanged(gradesFile(QStringLiteral("Math.qly")), makeSheet(1, 1));
    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk());
    backupThisFile(context);
    const QString first = dialogs.shown(1).folder;
    EXPECT_TRUE(first == QDir::homePath() || first.startsWith(QStringLiteral("/media/")) ||
                first.startsWith(QStringLiteral("/run/media/")))
        << first.toStdString();

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk());
    backupAllFiles(context);
    EXPECT_EQ(dialogs.shown(3).folder, disk());
}

TEST_F(Backup, AllFilesLeavesOutEveryNameWithNum)
{
    for (const char* name : {"Algebra.qly", "Numbers.qly", "Annum.qly"})
        writeSheet(gradesFile(QString::fromUtf8(name)), makeSheet(1, 1));
    writeFileBytes(gradesFile(QStringLiteral("notes.txt")), "not a sheet");

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk());
    backupAllFiles(context);
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(QDir(disk()).entryList(QDir::Files), QStringList{QStringLiteral("Algebra.qly")});
    EXPECT_EQ(fileBytes(onDisk(QStringLiteral("Algebra.qly"))),
              fileBytes(gradesFile(QStringLiteral("Algebra.qly"))));
}

TEST_F(Backup, FailedCopiesAreListedInOneMessage)
{
    writeSheet(gradesFile(QStringLiteral("Algebra.qly")), makeSheet(1, 1));
    writeSheet(gradesFile(QStringLiteral("Biology.qly")), makeSheet(1, 1));
    const QString notAFolder = QDir(appFolder()).filePath(QStringLiteral("plain-file"));
    writeFileBytes(notAFolder, "x");

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(notAFolder).expectMessage(Reply::Ok);
    backupAllFiles(context);
    const auto& report = dialogs.shown(2);
    EXPECT_TRUE(report.prompt.contains(QStringLiteral("Algebra.qly")));
    EXPECT_TRUE(report.prompt.contains(QStringLiteral("Biology.qly")));
    EXPECT_EQ(report.icon, Icon::Critical);

    // This file: the saved file is gone.
    Run run(*this);
    document.currentFile = gradesFile(QStringLiteral("Gone.qly"));
    run.dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk()).expectMessage(Reply::Ok);
    backupThisFile(run.context);
    EXPECT_TRUE(run.dialogs.shown(2).prompt.contains(QStringLiteral("Gone.qly")));
    EXPECT_FALSE(QFileInfo::exists(onDisk(QStringLiteral("Gone.qly"))));
}

} // namespace
