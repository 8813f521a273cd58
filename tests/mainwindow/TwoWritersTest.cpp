// Two writers of one sheet: another program (qlytool) or another window
// changes the file while a window has it open.

#include "WindowFixture.h"

#include "QlytoolProcess.h"
#include "SheetFile.h"
#include "SheetLock.h"

#include <QAction>
#include <QDir>
#include <QTest>

namespace {

class TwoWritersTest : public WindowFixture
{
protected:
    QString path(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

    QString saved(const QString& name, const GradeSheet& sheet) const
    {
        QString error;
        EXPECT_TRUE(writeSheetFile(path(name), sheet, &error)) << error.toStdString();
        return path(name);
    }

    static GradeSheet read(const QString& file)
    {
        GradeSheet sheet;
        QString error;
        EXPECT_TRUE(readSheetFile(file, sheet, &error)) << error.toStdString();
        return sheet;
    }

    // The teacher works in another window for a while, then comes back.
    void leaveAndComeBack(MainWindow& window)
    {
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::qWait(20); // the check runs once the activation is handled
    }
};

// The second case: qlytool imports 200 students into the sheet a
// window has open. The import says so and goes on; the window, back in
// front, offers the new file; its edits then never silently drop the 200.
TEST_F(TwoWritersTest, AnImportBehindTheWindowIsSeenWhenItComesBack)
{
    open();
    const QString sheet = saved(QStringLiteral("Shared.qly"), makeSheet(25, 2));
    QByteArray csv = "Student,Test 1\r\n";
    for (int s = 1; s <= 200; ++s)
        csv += "\"New, Student " + QByteArray::number(s) + "\",7\r\n";
    const QString table = path(QStringLiteral("add.csv"));
    writeFileBytes(table, csv);

    m_dialogs.expectOpenFile(sheet);
    m_window->runMenuCommand(QStringLiteral("mnuOpen"));
    ASSERT_EQ(m_window->document().sheet.studentCount(), 25);
    // A change made and saved here is an undo step of this sheet.
    m_window->history().run(QStringLiteral("Edit Title"), [&] {
        m_window->document().sheet.setTitle(QStringLiteral("Period 2"));
    });
    m_window->runMenuCommand(QStringLiteral("mnuSave"));
    QAction* undo = m_window->menuEntry(QStringLiteral("mnuUndo"));
    ASSERT_TRUE(undo->isEnabled());

    const QlytoolRun dry =
        runQlytool({QStringLiteral("import"), sheet, table, QStringLiteral("--out"), sheet,
                    QStringLiteral("--dry-run")});
    EXPECT_EQ(dry.err, QString());
    const QlytoolRun import =
        runQlytool({QStringLiteral("import"), sheet, table, QStringLiteral("--out"), sheet});
    EXPECT_EQ(import.exitCode, 0);
    EXPECT_EQ(import.out, dry.out);
    EXPECT_TRUE(
        import.err.startsWith(QStringLiteral("qlytool: %1: is open in a window (").arg(sheet)))
        << import.err.toStdString();
    EXPECT_TRUE(import.err.endsWith(QStringLiteral("written anyway, and that window will see the "
                                                   "change\n")));
    EXPECT_EQ(read(sheet).studentCount(), 225);

    // Declined, the new file stays on disk and Save asks before replacing it.
    m_dialogs.expectMessage(DialogService::Reply::No);
    leaveAndComeBack(*m_window);
    EXPECT_EQ(m_dialogs.shown().back().title, QStringLiteral("Load File"));
    EXPECT_EQ(m_window->document().sheet.studentCount(), 25);
    leaveAndComeBack(*m_window); // that version is not offered twice

    m_dialogs.expectAsk(2);
    m_window->runMenuCommand(QStringLiteral("mnuSave"));
    EXPECT_EQ(read(sheet).studentCount(), 225);

    // Changed once more, the file is offered again; taken, the window shows
    // the 226 students and saves them.
    GradeSheet newer = read(sheet);
    newer.appendStudent(QStringLiteral("Late, Lee"), QStringLiteral("L"));
    saved(QStringLiteral("Shared.qly"), newer);
    m_dialogs.expectMessage(DialogService::Reply::Yes);
    leaveAndComeBack(*m_window);
    EXPECT_EQ(m_window->document().sheet, newer);
    // The steps of the sheet as it was are gone with it.
    EXPECT_FALSE(undo->isEnabled());
    m_window->runMenuCommand(QStringLiteral("mnuSave"));
    EXPECT_EQ(read(sheet), newer);
    m_dialogs.verify();
}

// The first case: two windows on one sheet. The second is told and
// opens it read-only; the first's lock goes when it closes.
TEST_F(TwoWritersTest, ASecondWindowIsToldTheSheetIsOpen)
{
    open();
    const QString sheet = saved(QStringLiteral("Shared.qly"), makeSheet(25, 2));
    m_dialogs.expectOpenFile(sheet);
    m_window->runMenuCommand(QStringLiteral("mnuOpen"));
    EXPECT_EQ(SheetLock::holderOf(sheet)->processId, QCoreApplication::applicationPid());

    QTemporaryDir folder;
    ScriptedDialogService dialogs;
    auto second = std::make_unique<MainWindow>(&dialogs);
    second->setApplicationFolder(folder.path());
    second->load();
    second->show();
    dialogs.expectOpenFile(sheet).expectAsk(0);
    second->runMenuCommand(QStringLiteral("mnuOpen"));
    EXPECT_EQ(dialogs.shown(1).title, QStringLiteral("Grade Sheet In Use"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Shared.qly (read-only)"));

    // The read-only window's Save asks for a new name.
    dialogs.expectSaveFile(QString());
    second->runMenuCommand(QStringLiteral("mnuSave"));
    dialogs.verify();

    // The first window closes: a window opening the sheet now takes it.
    m_window->close();
    second.reset();
    ScriptedDialogService thirdDialogs;
    MainWindow third(&thirdDialogs);
    third.setApplicationFolder(folder.path());
    third.load();
    thirdDialogs.expectOpenFile(sheet);
    third.runMenuCommand(QStringLiteral("mnuOpen"));
    EXPECT_EQ(third.windowTitle(), QStringLiteral("Shared.qly"));
    thirdDialogs.verify();
}

} // namespace
