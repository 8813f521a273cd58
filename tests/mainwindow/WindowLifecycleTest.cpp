/*
 * Follows the main window from its first start to its closing: the files and settings it starts
 * with, the questions asked before a sheet is left, and the ways a sheet gets in. Each test first
 * queues the answers in m_dialogs and then acts, since the dialog double fails the test on a
 * dialog nobody expected. Most of the tests use the fixture's own window; those for New and the
 * command line let a WindowHost make the windows, with the same dialogs and folder. What is on
 * disk is compared with what the window holds to tell a saved sheet from an unsaved one.
 */
#include "WindowFixture.h"

#include "AppFolders.h"
#include "FileBytes.h"
#include "SettingsFiles.h"
#include "SheetFile.h"
#include "WindowHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>

namespace {

using Reply = DialogService::Reply;

class WindowLifecycle : public WindowFixture
{
protected:
    // The folder itself is made by the first start, so a test that writes into it before open()
    // has to create it.
    QString grades() const { return TeacherFolders(m_folder.path()).grades; }
    QByteArray bytesOf(const QString& name) const { return fileBytes(m_folder.filePath(name)); }
    // A sheet the teacher has changed since it was last saved in `path`.
    void changedSheetFrom(const QString& path)
    {
        // The file gets 2 students and the window 3, so the student count tells later whether a
        // save reached the disk. The path's folder must exist by now.
        QString error;
        ASSERT_TRUE(writeSheetFile(path, makeSheet(2, 2), &error));
        show(makeSheet(3, 2));
        m_window->document().currentFile = path;
        m_window->document().saveMode = SaveMode::Save;
        m_window->document().unsavedChanges = true;
    }
};

// The Grades and Reports folders are made for the teacher alone, and so is
// the default font's file.
TEST_F(WindowLifecycle, AFirstStartInAnEmptyFolderCreatesGradesAndTheDefaultFont)
{
    // Only an empty folder makes this a first start; a leftover settings file would be read
    // instead of the defaults.
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
    open();
    const TeacherFolders folders(m_folder.path());
    // When stat fails, the zeroed struct gives mode 0, which matches none of the expected values,
    // so a missing folder or file fails the test too.
    const auto mode = [](const QString& path) {
        struct stat status = {};
        ::stat(QFile::encodeName(path).constData(), &status);
        // The mask drops the file type bits and keeps the permissions with the set-id and sticky
        // bits, so a directory compares as plain 0700.
        return status.st_mode & 07777;
    };
    // With the usual umask of 022 a folder made with default rights would come out as 0755 and a
    // file as 0644, so these values show that the rights are set on purpose.
    EXPECT_EQ(mode(folders.grades), 0700u);
    EXPECT_EQ(mode(folders.reports), 0700u);
    EXPECT_EQ(mode(m_folder.filePath(SettingsFiles::defaultPrintFont)), 0600u);
    EXPECT_EQ(readSettings(m_folder.path()).printFont,
              (PrintFont{QStringLiteral("Times New Roman"), 14.0f}));
    EXPECT_EQ(m_window->settings().gradingScale, GradingScale());
    // No sheet has been opened yet, so the nine recent file entries have nothing to show.
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(m_window->menuEntry(QStringLiteral("mnuPFile%1").arg(i))->isVisible()) << i;
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Quillery 2.60"));
    EXPECT_EQ(m_window->document().saveMode, SaveMode::SaveAs);
    EXPECT_FALSE(m_window->document().unsavedChanges);
}

TEST_F(WindowLifecycle, StartsWithTheSettingsFilesOfAnEarlierRun)
{
    QString error;
    GradingScale scale;
    scale.thresholds = {0, 80, 70, 60, 50}; // no threshold for A: the defaults, in memory
    scale.roundUp = QStringLiteral("0.5");
    ASSERT_TRUE(writeGradingScale(m_folder.path(), scale, &error));
    ASSERT_TRUE(writeSchoolName(m_folder.path(), QStringLiteral("Hill School"), &error));
    ASSERT_TRUE(writeTeacherName(m_folder.path(), QStringLiteral("Ms Lee"), &error));
    const PrintFont arial{QStringLiteral("Arial"), 10.0f};
    ASSERT_TRUE(writePrintFont(m_folder.path(), arial, &error));
    // Taken before open(), so that the comparison below shows that loading replaces the bad
    // thresholds in memory without rewriting the teacher's file.
    const QByteArray scaleBytes = bytesOf(SettingsFiles::gradingScale);

    open();
    // The whole set is replaced, not just the zero for A: B goes from the file's 80 to 86 as well.
    // The rounding from the same file is kept.
    EXPECT_EQ(m_window->settings().gradingScale.thresholds,
              (std::array<qint16, 5>{94, 86, 76, 70, 60}));
    EXPECT_EQ(m_window->settings().gradingScale.roundUp, QStringLiteral("0.5"));
    EXPECT_EQ(bytesOf(SettingsFiles::gradingScale), scaleBytes);
    EXPECT_EQ(m_window->settings().schoolName, QStringLiteral("Hill School"));
    EXPECT_EQ(m_window->settings().teacherName, QStringLiteral("Ms Lee"));
    EXPECT_EQ(m_window->printFont(), arial);
    EXPECT_EQ(m_window->dialogFont(), arial);
}

TEST_F(WindowLifecycle, ClosingOffersToSaveAndStaysWhenTheSaveDidNotHappen)
{
    open();
    const QString path = QDir(grades()).filePath(QStringLiteral("Math.qly"));

    // An unchanged sheet closes without a question.
    EXPECT_TRUE(m_window->close());
    // The first window is closed, so the rest needs a new one. The Grades folder made by the first
    // start is still there for changedSheetFrom().
    open();

    // Yes, and the save dialog cancelled: the window stays with the changes.
    changedSheetFrom(path);
    // changedSheetFrom() left the mode at Save, which would write to the known path without a
    // dialog. With SaveAs the Yes leads to the save dialog, and the empty name stands for Cancel
    // there.
    m_window->document().saveMode = SaveMode::SaveAs;
    m_dialogs.expectMessage(Reply::Yes).expectSaveFile(QString());
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->document().unsavedChanges);
    EXPECT_EQ(m_window->document().sheet.studentCount(), 3);
    EXPECT_EQ(m_dialogs.shown(0).prompt,
              QStringLiteral("Do you want to save the grade sheet you are currently working on?"));

    // Yes with a file: saved, then closed.
    m_window->document().currentFile = path;
    // Now the path is known and the mode is Save, so the question is the only dialog and close()
    // can finish.
    m_window->document().saveMode = SaveMode::Save;
    m_dialogs.expectMessage(Reply::Yes);
    EXPECT_TRUE(m_window->close());
    GradeSheet saved;
    QString error;
    ASSERT_TRUE(readSheetFile(path, saved, &error));
    // Three students show that the window's sheet replaced the two that changedSheetFrom() had
    // written.
    EXPECT_EQ(saved.studentCount(), 3);
}

// The exit question comes before the save question. No to the first keeps the window open; Yes to
// the first and No to the second closes it with the changes dropped.
TEST_F(WindowLifecycle, ExitAsksFirstAndThenClosesThroughTheSaveOffer)
{
    open();
    m_dialogs.expectMessage(Reply::No);
    m_window->runMenuCommand(QStringLiteral("mnuExit"));
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_dialogs.shown(0).title, QStringLiteral("Exit Check"));

    changedSheetFrom(QDir(grades()).filePath(QStringLiteral("Math.qly")));
    m_dialogs.expectMessage(Reply::Yes).expectMessage(Reply::No);
    m_window->runMenuCommand(QStringLiteral("mnuExit"));
    EXPECT_FALSE(m_window->isVisible());
}

// Escape or the close button at the save question goes back to the sheet
// with nothing lost, whichever way the window was being left.
TEST_F(WindowLifecycle, TheSaveQuestionClosedWithoutAnAnswerKeepsTheSheet)
{
    const QString path = QDir(grades()).filePath(QStringLiteral("Math.qly"));
    // Each way out has its own sign of having left: Exit hides the window, close() returns true,
    // and New emits reloadRequested.
    const struct
    {
        const char* intent;
        int questionsBefore;                    // Exit and New ask theirs first
        std::function<bool(MainWindow&)> leave; // true when the window closed
    } cases[] = {
        {"Exit", 1,
         [](MainWindow& window) {
             window.runMenuCommand(QStringLiteral("mnuExit"));
             return !window.isVisible();
         }},
        {"the close button", 0, [](MainWindow& window) { return window.close(); }},
        {"New", 1,
         [](MainWindow& window) {
             bool reloading = false;
             // There is no WindowHost in this test to swap the window, so the signal itself is
             // taken as the sign that New went ahead.
             QObject::connect(&window, &MainWindow::reloadRequested,
                              [&reloading] { reloading = true; });
             window.runMenuCommand(QStringLiteral("mnuNew"));
             return reloading;
         }},
    };
    // Every case gets a new window from open() but the same folder and dialog double, and
    // changedSheetFrom() writes the 2 student file again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        open();
        changedSheetFrom(path);
        const GradeSheet changed = m_window->document().sheet;
        const QByteArray onDisk = fileBytes(path);
        // The position of the save question is counted from here, so it holds whatever dialogs
        // earlier cases left in the list. With 3 shown before and one question of New's own, it is
        // shown(4).
        const int before = int(m_dialogs.shown().size());
        for (int i = 0; i < c.questionsBefore; ++i)
            m_dialogs.expectMessage(Reply::Yes);
        // Cancel is queued last because the save question follows the command's own question. The
        // close button asks nothing first, so there it is the only answer.
        m_dialogs.expectMessage(Reply::Cancel);
        EXPECT_FALSE(c.leave(*m_window));
        // Checked before the title is read, so that an expected dialog that never came is reported
        // as such.
        m_dialogs.verify();
        EXPECT_EQ(m_dialogs.shown(before + c.questionsBefore).title,
                  QStringLiteral("Save Current Grade Sheet?"));
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(m_window->document().sheet, changed);
        EXPECT_TRUE(m_window->document().unsavedChanges);
        // The file must still hold the 2 students: Cancel may neither save the changed sheet nor
        // drop it.
        EXPECT_EQ(fileBytes(path), onDisk);
        m_window->document().unsavedChanges = false; // lets the fixture close it
    }
}

TEST_F(WindowLifecycle, NewLoadsAFreshWindowKeepingTheTitleAndTheFile)
{
    const QString path = QDir(grades()).filePath(QStringLiteral("Math.qly"));
    // The factory hands over a window that is set up but not loaded. It is used for the first
    // window and for the one that replaces it, and both share this test's dialogs and folder.
    WindowHost host([this] {
        auto window = std::make_unique<MainWindow>(&m_dialogs);
        window->setApplicationFolder(m_folder.path());
        window->setScreenSize(QSize(1024, 768));
        return window;
    });
    host.start();
    MainWindow* first = host.window();
    GradeSheet sheet = makeSheet(4, 3);
    sheet.setTitle(QStringLiteral("Algebra - 2"));
    // The document is filled directly and unsavedChanges stays false, so New asks only its own
    // question and the single Yes below is enough.
    first->document().sheet = sheet;
    first->document().currentFile = path;
    first->document().saveMode = SaveMode::Save;
    // The sheet's side files are not the new sheet's.
    GradingPolicy policy;
    policy.blanks = BlankCells::NotGraded;
    first->document().policy = policy;
    first->document().policyFile = SideFileState::Read;
    first->document().roster = Roster(
        {{QStringLiteral("Student 1"), QStringLiteral("S1"), {QStringLiteral("ID1"), QString()}}});
    // The policy, the roster and this path are all set, so that the checks on the fresh window
    // would notice any of them being carried over.
    first->document().sideFilesOf = path;
    first->setCaption(QStringLiteral("Math.qly"));
    first->refreshSheet();
    // What the run keeps (here the last backup folder) outlives the window.
    first->runState().lastBackupFolder = QStringLiteral("/media/t/USB");

    m_dialogs.expectMessage(Reply::Yes);
    first->runMenuCommand(QStringLiteral("mnuNew"));
    QCoreApplication::processEvents(); // the reload is queued

    // The window is asked for again because the host has replaced it; from here on the old pointer
    // is only compared, never followed.
    MainWindow* fresh = host.window();
    ASSERT_NE(fresh, first);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_FALSE(fresh->isReloading());
    EXPECT_EQ(fresh->runState().lastBackupFolder, QStringLiteral("/media/t/USB"));
    EXPECT_EQ(fresh->document().sheet.studentCount(), 0);
    EXPECT_EQ(fresh->document().sheet.assignmentCount(), 0);
    EXPECT_EQ(fresh->document().sheet.title(), QStringLiteral("Algebra - 2"));
    // The path is kept but the mode is not, so the first Save of the empty sheet cannot overwrite
    // Math.qly without asking.
    EXPECT_EQ(fresh->document().currentFile, path);
    EXPECT_EQ(fresh->document().saveMode, SaveMode::SaveAs); // Save asks for a name
    EXPECT_FALSE(fresh->document().policy.has_value());
    EXPECT_EQ(fresh->document().policyFile, SideFileState::Absent);
    EXPECT_TRUE(fresh->document().roster.isEmpty());
    EXPECT_TRUE(fresh->document().sideFilesOf.isEmpty());
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Quillery 2.60"));
}

// The sheet named on the command line opens in the first window, a bare name
// from the working folder (not from Grades); a file that cannot be read is
// reported as Open reports it, and the window starts empty.
TEST_F(WindowLifecycle, StartsWithTheSheetNamedOnTheCommandLine)
{
    QTemporaryDir working;
    QString error;
    ASSERT_TRUE(
        writeSheetFile(working.filePath(QStringLiteral("Math.qly")), makeSheet(5, 2), &error));
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const auto factory = [this] {
        auto window = std::make_unique<MainWindow>(&m_dialogs);
        window->setApplicationFolder(m_folder.path());
        window->setScreenSize(QSize(1024, 768));
        return window;
    };
    {
        // Each host lives in its own block, so the first window is gone before the second start.
        WindowHost host(factory);
        host.start(QStringLiteral("Math.qly"));
        EXPECT_EQ(host.window()->document().sheet.studentCount(), 5);
        // The bare name has become a full path, so a later save does not depend on the working
        // folder.
        EXPECT_EQ(host.window()->document().currentFile, working.filePath("Math.qly"));
        EXPECT_EQ(host.window()->windowTitle(), QStringLiteral("Math.qly"));
        EXPECT_TRUE(m_dialogs.shown().empty());
    }
    {
        m_dialogs.expectMessage();
        WindowHost host(factory);
        host.start(QStringLiteral("Missing.qly"));
        EXPECT_EQ(host.window()->document().sheet.studentCount(), 0);
        // The first start showed no dialog, so the error is the only entry. The ASSERT also keeps
        // shown(0) from being read when the list is empty.
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_TRUE(m_dialogs.shown(0).prompt.startsWith(
            "The grade sheet " + working.filePath("Missing.qly") + " could not be opened:"))
            << m_dialogs.shown(0).prompt.toStdString();
        EXPECT_EQ(host.window()->windowTitle(), QStringLiteral("Quillery 2.60"));
    }
    // Done before the temporary folder is removed at the end of the test, so the process does not
    // stand in a deleted directory.
    QDir::setCurrent(before);
}

TEST_F(WindowLifecycle, TheFileMenuAndItsRecentEntriesOpenSheets)
{
    const QString path = QDir(grades()).filePath(QStringLiteral("Math.qly"));
    // The sheet is written before open(), so the folder that a first start would create has to be
    // made here.
    QDir().mkpath(grades());
    QString error;
    ASSERT_TRUE(writeSheetFile(path, makeSheet(5, 2), &error));
    open();

    m_dialogs.expectOpenFile(path);
    m_window->runMenuCommand(QStringLiteral("mnuOpen"));
    EXPECT_EQ(m_window->document().sheet.studentCount(), 5);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Math.qly"));
    QAction* entry = m_window->menuEntry(QStringLiteral("mnuPFile1"));
    EXPECT_EQ(entry->text(), path);
    EXPECT_TRUE(entry->isVisible());

    // A sheet of 1 student replaces the 5 without marking a change. Seeing 5 again then proves
    // that the entry read the file, and no save question gets in the way.
    show(makeSheet(1, 1));
    entry->trigger();
    EXPECT_EQ(m_window->document().sheet.studentCount(), 5);

    m_dialogs.expectMessage(Reply::Ok);
    m_window->runMenuCommand(QStringLiteral("mnuAbout"));
    // The open dialog was shown(0) and the recent entry needed no dialog, so About is the second.
    EXPECT_EQ(m_dialogs.shown(1).title, QStringLiteral("About the Quillery"));
}

} // namespace
