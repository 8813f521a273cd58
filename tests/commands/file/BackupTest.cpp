/*
 * Backs up real sheet files from the grades folder into another folder that plays the disk, then
 * compares the files on both sides. Both commands show a disk message, then a folder dialog, then
 * copy; success is silent and failures end in one further message. backupThisFile copies the saved
 * file of the open document, while backupAllFiles goes through the grades folder. Replies are
 * queued before a command runs, and the shown dialogs are numbered from 0 across the runs that
 * share one set of dialogs.
 */
#include "BackupCommands.h"
#include "FileCommandsFixture.h"

#include "FileNodes.h"
#include "SmallDisk.h"

#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString insertDisk =
    QStringLiteral("Please insert a disk into the A: (Floppy) Drive to begin the backup.");

// Gives each test an empty folder to back up into. It has to exist before the command runs,
// because some tests first put an older copy, a link or a FIFO there.
class Backup : public FileCommandsTest
{
protected:
    Backup() { QDir().mkpath(disk()); }

    QString disk() const { return QDir(appFolder()).filePath(QStringLiteral("disk")); }
    QString onDisk(const QString& name) const { return QDir(disk()).filePath(name); }
};

TEST_F(Backup, ThisFileNeedsASavedSheet)
{
    // The document gets a sheet but no file, so the refusal is dialog 0 and comes before the disk
    // message.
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
        // Each pass has its own dialogs, so the numbers start at 0 again, while the document
        // opened above is still the one to back up.
        Run run(*this);
        // An empty folder name stands for a cancelled folder dialog.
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
    // Checked after all three cancelled runs, so it covers both commands.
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
    // The bytes are compared as well as the sheet, so the copy has to be the file itself and not a
    // sheet written anew from the document.
    EXPECT_EQ(fileBytes(onDisk(QStringLiteral("Math.qly"))), fileBytes(path));
    EXPECT_EQ(readSheet(onDisk(QStringLiteral("Math.qly"))), saved);
    // A backup must not turn the copy into the open file, as saving under another name would.
    EXPECT_EQ(document.fileTitle, QStringLiteral("Math.qly"));
}

TEST_F(Backup, TheFolderDialogOpensWhereTheLastBackupWent)
{
    openedAndChanged(gradesFile(QStringLiteral("Math.qly")), makeSheet(1, 1));
    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk());
    backupThisFile(context);
    const QString first = dialogs.shown(1).folder;
    // The first folder depends on the machine: a place under one of the usual mount folders for
    // removable disks, or else the home folder.
    EXPECT_TRUE(first == QDir::homePath() || first.startsWith(QStringLiteral("/media/")) ||
                first.startsWith(QStringLiteral("/run/media/")))
        << first.toStdString();

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk());
    backupAllFiles(context);
    // The first command showed dialogs 0 and 1 and the second 2 and 3. The folder chosen in one
    // command is thus remembered for the other.
    EXPECT_EQ(dialogs.shown(3).folder, disk());
}

TEST_F(Backup, AllFilesLeavesOutEveryNameWithNum)
{
    // "Numbers" has the letters at the start and "Annum" in lowercase at the end, so the match
    // ignores case and may fall anywhere in the name.
    for (const char* name : {"Algebra.qly", "Numbers.qly", "Annum.qly"})
        writeSheet(gradesFile(QString::fromUtf8(name)), makeSheet(1, 1));
    writeFileBytes(gradesFile(QStringLiteral("notes.txt")), "not a sheet");
    // A window has Algebra open: its lock file is no sheet and is not copied.
    SheetLock window;
    ASSERT_EQ(window.take(gradesFile(QStringLiteral("Algebra.qly"))), SheetLock::Outcome::Taken);

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk());
    backupAllFiles(context);
    // Files left out for their name are not reported, so no third dialog appears.
    EXPECT_EQ(dialogs.shown().size(), 2u);
    // Hidden files are listed too, so that a copied lock file or a leftover with a hidden name
    // would fail the test.
    EXPECT_EQ(QDir(disk()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Algebra.qly")});
    EXPECT_EQ(fileBytes(onDisk(QStringLiteral("Algebra.qly"))),
              fileBytes(gradesFile(QStringLiteral("Algebra.qly"))));
}

TEST_F(Backup, FailedCopiesAreListedInOneMessage)
{
    writeSheet(gradesFile(QStringLiteral("Algebra.qly")), makeSheet(1, 1));
    writeSheet(gradesFile(QStringLiteral("Biology.qly")), makeSheet(1, 1));
    // An ordinary file chosen as the folder makes both copies fail, and both names must then
    // appear in the single report.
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
    // This name was not written to the grades folder, so the copy fails at its source. The last
    // check makes sure no empty file is left on the disk in its place.
    document.currentFile = gradesFile(QStringLiteral("Gone.qly"));
    run.dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk()).expectMessage(Reply::Ok);
    backupThisFile(run.context);
    EXPECT_TRUE(run.dialogs.shown(2).prompt.contains(QStringLiteral("Gone.qly")));
    EXPECT_FALSE(QFileInfo::exists(onDisk(QStringLiteral("Gone.qly"))));
}

// Bytes of a file named in the file system's own bytes.
QByteArray readNative(const QByteArray& path)
{
    QFile file;
    // Opened by raw bytes because a name that is not valid UTF-8 may not survive the way through a
    // QString. The handle is closed together with the QFile, and the marker text tells a missing
    // file from an empty one.
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return QByteArray("<missing>");
    return file.readAll();
}

// Every *.qly of Grades is copied whatever its name; what cannot be copied
// (a FIFO, which must not stop the backup) is named with the reason, and
// the files after it are still copied.
TEST_F(Backup, AllFilesCopiesEveryNameOrSaysWhyNot)
{
    const QByteArray notUtf8 = "Caf\xe9.qly"; // Latin-1, not valid UTF-8
    // The local variable hides the method of the same name, hence the explicit this.
    const QByteArray grades = QFile::encodeName(this->grades()) + '/';
    writeSheet(gradesFile(QStringLiteral(".Hidden.qly")), makeSheet(1, 1));
    writeSheet(gradesFile(QStringLiteral("Upper.QLY")), makeSheet(2, 1));
    writeSheet(gradesFile(QStringLiteral("Zoo.qly")), makeSheet(3, 1));
    {
        const int fd = ::open((grades + notUtf8).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "raw", 3), 3);
        ::close(fd);
    }
    // Opening a FIFO for reading waits until something opens it for writing, and nothing here
    // does. A backup that opened it like an ordinary file would hang, so the kind has to be known
    // first.
    ASSERT_TRUE(FileNodes::makeFifo(gradesFile(QStringLiteral("Pipe.qly"))));
    ASSERT_TRUE(QDir().mkdir(gradesFile(QStringLiteral("Folder.qly")))); // not a sheet file

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk()).expectMessage(Reply::Ok);
    backupAllFiles(context);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    // The whole text is compared, so the folder named like a sheet is passed over without being
    // reported.
    EXPECT_EQ(dialogs.shown(2).prompt,
              QStringLiteral("These files were not backed up to %1:\n"
                             "Pipe.qly: it cannot be read (it is not a regular file)")
                  .arg(disk()));
    for (const char* name : {".Hidden.qly", "Upper.QLY", "Zoo.qly"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fileBytes(onDisk(QString::fromUtf8(name))),
                  fileBytes(gradesFile(QString::fromUtf8(name))));
    }
    EXPECT_EQ(readNative(QFile::encodeName(disk()) + '/' + notUtf8), "raw");
    EXPECT_FALSE(QFileInfo::exists(onDisk(QStringLiteral("Pipe.qly"))));
    EXPECT_FALSE(QFileInfo::exists(onDisk(QStringLiteral("Folder.qly"))));
}

// In the backup folder a name that is a link is replaced by the copy and
// what it pointed to is never written; a FIFO there is refused and stays.
TEST_F(Backup, ALinkInTheBackupFolderIsReplacedAndAFifoIsRefused)
{
    writeSheet(gradesFile(QStringLiteral("Algebra.qly")), makeSheet(1, 1));
    writeSheet(gradesFile(QStringLiteral("Biology.qly")), makeSheet(2, 1));
    const QString outside = QDir(appFolder()).filePath(QStringLiteral("outside.txt"));
    writeFileBytes(outside, "not to be written");
    // A copy written through this link would overwrite outside.txt, whose content is checked at
    // the end.
    ASSERT_TRUE(FileNodes::makeLink(outside, onDisk(QStringLiteral("Algebra.qly"))));
    ASSERT_TRUE(FileNodes::makeFifo(onDisk(QStringLiteral("Biology.qly"))));

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk()).expectMessage(Reply::Ok);
    backupAllFiles(context);
    // Only the FIFO is reported; replacing the link counts as a success.
    EXPECT_EQ(dialogs.shown(2).prompt,
              QStringLiteral("These files were not backed up to %1:\n"
                             "Biology.qly: the copy cannot be written (it is not a regular file)")
                  .arg(disk()));
    // The node itself must now be a regular file. Comparing bytes alone would also pass for a link
    // whose target had been overwritten.
    EXPECT_EQ(FileNodes::nodeAt(onDisk(QStringLiteral("Algebra.qly"))).kind, mode_t(S_IFREG));
    EXPECT_EQ(fileBytes(onDisk(QStringLiteral("Algebra.qly"))),
              fileBytes(gradesFile(QStringLiteral("Algebra.qly"))));
    EXPECT_EQ(fileBytes(outside), "not to be written");
    EXPECT_EQ(FileNodes::nodeAt(onDisk(QStringLiteral("Biology.qly"))).kind, mode_t(S_IFIFO));
}

// A full backup disk holding an older copy: the copy stays as it was and
// the message says why the file was not backed up.
TEST_F(Backup, AFullDiskKeepsTheOlderCopyAndSaysWhy)
{
    SmallDisk backupDisk;
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!backupDisk.isMounted())
        GTEST_SKIP() << backupDisk.skipReason().toStdString();
    // The new sheet is much larger than the older copy, so it would not fit even in the space that
    // copy takes.
    writeSheet(gradesFile(QStringLiteral("Algebra.qly")), makeSheet(300, 1));
    const QString older = backupDisk.filePath(QStringLiteral("Algebra.qly"));
    writeSheet(older, makeSheet(1, 1));
    const QByteArray olderBytes = fileBytes(older);
    // Filled only after the older copy is written and its bytes are read, since that copy needs
    // room itself.
    backupDisk.fill();

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(backupDisk.path()).expectMessage(Reply::Ok);
    backupAllFiles(context);
    EXPECT_EQ(dialogs.shown(2).prompt,
              QStringLiteral("These files were not backed up to %1:\n"
                             "Algebra.qly: the copy cannot be written (No space left on device)")
                  .arg(backupDisk.path()));
    EXPECT_EQ(fileBytes(older), olderBytes);
    // Besides the filler only the older copy may remain: a partly written or temporary file,
    // hidden or not, would show up in this list.
    EXPECT_EQ(QDir(backupDisk.path())
                  .entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
              (QStringList{QStringLiteral("Algebra.qly"), QStringLiteral("filler")}));
}

} // namespace
