#include "WindowFixture.h"

#include "AppFolders.h"
#include "CompactSheet.h"
#include "MenuCommands.h"
#include "RecoveryFolder.h"
#include "SheetFile.h"
#include "SheetRecovery.h"
#include "WindowHost.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <random>
#include <thread>

namespace {

using Reply = DialogService::Reply;
enum Button { Recover, Discard, Later };

class RecoveryWindow : public WindowFixture
{
protected:
    QString recoveryFolder() const { return TeacherFolders(m_folder.path()).recovery; }
    QStringList recoveryFiles() const
    {
        return QDir(recoveryFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    }
    QString sheetFile(const QString& name, const GradeSheet& sheet) const
    {
        const QString path = m_folder.filePath(name);
        QString error;
        EXPECT_TRUE(writeSheetFile(path, sheet, &error)) << error.toStdString();
        return path;
    }
    // Clicks a shown cell (numbers from 1), types `text` and presses Enter.
    void typeInto(MainWindow& window, int assignment, int student, const QString& text)
    {
        // The box selects the cell's value as it takes the focus, which only
        // the active window gives.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {},
                          QPoint(150 + 30 * (assignment - 1) + 10, 14 * student + 5));
        QWidget* entry = window.findChild<QWidget*>(QStringLiteral("txtEnter"));
        ASSERT_TRUE(entry->isVisible());
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    RecoveryData recoveryOf(MainWindow& window)
    {
        window.recovery().flush();
        RecoveryData data;
        QString error;
        EXPECT_TRUE(readRecoveryFile(window.recovery().filePath(), data, &error))
            << error.toStdString();
        return data;
    }
    // A window over the same folder, not loaded yet (as WindowHost makes
    // them), and one loaded.
    std::unique_ptr<MainWindow> newWindow()
    {
        auto window = std::make_unique<MainWindow>(&m_dialogs);
        window->setApplicationFolder(m_folder.path());
        window->setScreenSize(QSize(1024, 768));
        return window;
    }
    std::unique_ptr<MainWindow> otherWindow()
    {
        std::unique_ptr<MainWindow> window = newWindow();
        window->load();
        return window;
    }
};

// Every typed score, and every step taken back, is in the recovery file.
TEST_F(RecoveryWindow, TypedScoresAndUndoReachTheFile)
{
    open();
    openSheetFileCommand(*m_window, sheetFile(QStringLiteral("Math.qly"), makeSheet(5, 4)));
    EXPECT_TRUE(m_window->recovery().filePath().isEmpty()) << "nothing to keep yet";

    typeInto(*m_window, 2, 3, QStringLiteral("7"));
    typeInto(*m_window, 4, 5, QStringLiteral("E"));
    RecoveryData data = recoveryOf(*m_window);
    EXPECT_EQ(data.document.sheet, m_window->document().sheet);
    EXPECT_EQ(data.document.currentFile, m_folder.filePath(QStringLiteral("Math.qly")));
    EXPECT_EQ(data.document.saveMode, SaveMode::Save);
    EXPECT_TRUE(data.stamps.isFor(m_folder.filePath(QStringLiteral("Math.qly"))));
    EXPECT_TRUE(data.stamps.changedFiles().isEmpty());

    m_window->menuEntry(QStringLiteral("mnuUndo"))->trigger();
    data = recoveryOf(*m_window);
    EXPECT_EQ(data.document.sheet, m_window->document().sheet);
    EXPECT_FALSE(data.document.sheet.score(3, 4).isExcused());
}

// A window that closes normally leaves nothing behind, with or without
// changes; two windows on two sheets keep a file each, each locked by its
// window; a window that ends without its closing leaves its file.
TEST_F(RecoveryWindow, ANormalExitLeavesNothingAndEachWindowHasItsOwnFile)
{
    open();
    openSheetFileCommand(*m_window, sheetFile(QStringLiteral("Math.qly"), makeSheet(5, 4)));
    m_window->close();
    EXPECT_FALSE(QFileInfo::exists(recoveryFolder()));

    m_window = otherWindow();
    m_window->show();
    openSheetFileCommand(*m_window, sheetFile(QStringLiteral("Math.qly"), makeSheet(5, 4)));
    std::unique_ptr<MainWindow> second = otherWindow();
    second->show();
    openSheetFileCommand(*second, sheetFile(QStringLiteral("Art.qly"), makeSheet(3, 3)));
    typeInto(*m_window, 1, 1, QStringLiteral("3"));
    typeInto(*second, 1, 1, QStringLiteral("4"));
    m_window->recovery().flush();
    second->recovery().flush();
    EXPECT_EQ(recoveryFiles().size(), 4) << recoveryFiles().join(u' ').toStdString();
    EXPECT_TRUE(findLeftRecoveries(recoveryFolder()).empty());

    // The first ends without saving; the second exits, letting its changes go.
    m_window.reset();
    m_dialogs.expectMessage(Reply::Yes).expectMessage(Reply::No);
    second->runMenuCommand(QStringLiteral("mnuExit"));
    second.reset();
    std::vector<LeftRecovery> left = findLeftRecoveries(recoveryFolder());
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(left[0].data);
    EXPECT_EQ(left[0].data->document.fileTitle, QStringLiteral("Math.qly"));
    left.clear();
    EXPECT_EQ(recoveryFiles().size(), 1);
}

// At start-up, after what a window left: Recover shows the changes, unsaved,
// with an empty history and the caption of the sheet; Save writes them.
TEST_F(RecoveryWindow, StartUpRecoversWithTheHistoryStartingThere)
{
    const QString math = sheetFile(QStringLiteral("Math.qly"), makeSheet(5, 4));
    GradeSheet typed;
    {
        std::unique_ptr<MainWindow> crashed = otherWindow();
        crashed->show();
        openSheetFileCommand(*crashed, math);
        for (int student = 1; student <= 5; ++student)
            typeInto(*crashed, 1, student, QString::number(student));
        typed = crashed->document().sheet;
        crashed->recovery().flush();
    } // gone without its closing

    WindowHost host([this] { return newWindow(); });
    m_dialogs.expectAsk(Recover);
    host.start();
    MainWindow& window = *host.window();
    EXPECT_TRUE(m_dialogs.shown(0).prompt.startsWith(
        QStringLiteral("Quillery closed without saving the grade sheet Math.qly. Recover the "
                       "changes made on ")));
    EXPECT_EQ(window.document().sheet, typed);
    EXPECT_TRUE(window.document().unsavedChanges);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Math.qly"));
    EXPECT_FALSE(window.menuEntry(QStringLiteral("mnuUndo"))->isEnabled());
    EXPECT_EQ(window.document().sheet.studentCount(), 5);

    window.runMenuCommand(QStringLiteral("mnuSave"));
    window.recovery().flush();
    GradeSheet saved;
    QString error;
    ASSERT_TRUE(readSheetFile(math, saved, &error));
    EXPECT_EQ(saved, typed);
    EXPECT_TRUE(recoveryFiles().isEmpty());
}

// The sheet named on the command line, whose changes wait: its opening
// asks about them, once.
TEST_F(RecoveryWindow, TheSheetNamedOnTheCommandLineIsAskedAboutOnce)
{
    const QString math = sheetFile(QStringLiteral("Math.qly"), makeSheet(5, 4));
    const QString art = sheetFile(QStringLiteral("Art.qly"), makeSheet(3, 3));
    for (const QString& path : {art, math}) {
        std::unique_ptr<MainWindow> crashed = otherWindow();
        crashed->show();
        openSheetFileCommand(*crashed, path);
        typeInto(*crashed, 1, 1, QStringLiteral("9"));
        crashed->recovery().flush();
    }

    WindowHost host([this] { return newWindow(); });
    m_dialogs.expectAsk(Later).expectAsk(Recover);
    host.start(math);
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_TRUE(m_dialogs.shown(0).prompt.contains(QStringLiteral("Art.qly")));
    EXPECT_TRUE(m_dialogs.shown(1).prompt.contains(QStringLiteral("Math.qly")));
    EXPECT_EQ(host.window()->document().currentFile, math);
    EXPECT_TRUE(host.window()->document().unsavedChanges);
    EXPECT_EQ(host.window()->document().sheet.score(0, 0), ScoreCell::text(QStringLiteral("9")));
}

// A window killed at any moment once a change is known to be on the disk:
// the next start recovers that change or a later one, never a torn file.
// The kills come on a seeded schedule, some of them in the middle of the
// next write.
TEST_F(RecoveryWindow, AKilledWindowLosesNoWrittenChange)
{
    constexpr int changes = 12;
    constexpr int runs = 50;
    const QString sheet = sheetFile(QStringLiteral("Math.qly"), makeSheet(20, 10));

    // Runs the helper in a fresh folder; kills it once it has told of change
    // `killAfter` and `delay` has passed (never, when 0). Returns the states
    // it told of, by number.
    auto runEditor = [&](const QString& folder, int killAfter, std::chrono::microseconds delay) {
        QProcess editor;
        editor.start(QStringLiteral(QUILLERY_RECOVERY_EDITOR_PATH),
                     {folder, sheet, QString::number(changes)});
        EXPECT_TRUE(editor.waitForStarted());
        std::vector<QByteArray> states;
        while (editor.state() != QProcess::NotRunning || editor.canReadLine()) {
            if (!editor.canReadLine()) {
                editor.waitForReadyRead(10000);
                if (!editor.canReadLine() && editor.state() == QProcess::NotRunning)
                    break;
                continue;
            }
            const QList<QByteArray> parts = editor.readLine().trimmed().split(' ');
            states.push_back(parts.value(1));
            if (killAfter > 0 && int(states.size()) - 1 == killAfter) {
                std::this_thread::sleep_for(delay);
                ::kill(pid_t(editor.processId()), SIGKILL);
                break;
            }
        }
        editor.waitForFinished(10000);
        if (killAfter == 0) {
            EXPECT_EQ(editor.exitCode(), 0) << editor.readAllStandardError().toStdString();
        }
        return states;
    };

    QTemporaryDir reference;
    const std::vector<QByteArray> states = runEditor(reference.path(), 0, {});
    ASSERT_EQ(int(states.size()), changes + 1);

    std::mt19937 schedule(20261219);
    int beyond = 0; // runs that recovered a change written after the one awaited
    for (int run = 0; run < runs; ++run) {
        const int killAfter = int(schedule() % (changes - 1)) + 1;
        // A change and its write take about 15 ms here: the kill comes while
        // the next score is typed, while it is written, or after.
        const std::chrono::microseconds delay(schedule() % 25000);
        SCOPED_TRACE(::testing::Message() << "run " << run << ": kill after change " << killAfter
                                          << " and " << delay.count() << " us");
        QTemporaryDir folder;
        runEditor(folder.path(), killAfter, delay);

        // The next start, through the question.
        ScriptedDialogService dialogs;
        WindowHost host([&] {
            auto window = std::make_unique<MainWindow>(&dialogs);
            window->setApplicationFolder(folder.path());
            window->setScreenSize(QSize(1024, 768));
            return window;
        });
        dialogs.expectAsk(Recover);
        host.start();
        const QByteArray recovered =
            QCryptographicHash::hash(encodeCompactSheet(host.window()->document().sheet),
                                     QCryptographicHash::Sha256)
                .toHex();
        const auto found = std::find(states.begin() + killAfter, states.end(), recovered);
        ASSERT_NE(found, states.end()) << "an older or a torn sheet";
        beyond += found != states.begin() + killAfter;
        EXPECT_EQ(dialogs.shown().size(), 1u);
        host.window()->recovery().discard();
        host.window()->recovery().flush();
    }
    std::printf("%d of %d runs recovered a change written after the one awaited\n", beyond, runs);
}

} // namespace
