// Opening one sheet over another leaves nothing of the first on screen: the
// window then shows exactly the pixels of a window that opened only the
// second.

#include "WindowFixture.h"

#include "OpenSheet.h"
#include "SheetFile.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

class OpenOverTest : public WindowFixture
{
protected:
    QString saved(const QString& name, const GradeSheet& sheet)
    {
        const QString path = QDir(m_folder.path()).filePath(name);
        QString error;
        EXPECT_TRUE(writeSheetFile(path, sheet, &error)) << error.toStdString();
        return path;
    }

    static void openFile(MainWindow& window, const QString& path)
    {
        CommandContext context = window.commandContext();
        ASSERT_TRUE(openSheet(context, path));
    }

    // The window's pixels after a fresh start that opened only `path`.
    QImage freshWindowWith(const QString& path, const QSize& screen)
    {
        QTemporaryDir folder;
        ScriptedDialogService dialogs;
        MainWindow window(&dialogs);
        window.setApplicationFolder(folder.path());
        window.setGlyphFolder(QStringLiteral(QUILLERY_ASSETS_DIR));
        window.setScreenSize(screen);
        window.load();
        window.show();
        // Shown as the fixture shows its window, so that both are in the same
        // state of focus and hover.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        openFile(window, path);
        return window.grab().toImage();
    }
};

// A 25 x 40 class scrolled to its last columns and rows, then smaller ones.
GradeSheet bigClass()
{
    GradeSheet sheet;
    for (int a = 1; a <= 40; ++a)
        sheet.appendAssignment(QStringLiteral("Test %1").arg(a), 20);
    for (int s = 1; s <= 25; ++s)
        sheet.appendStudent(QStringLiteral("Student %1").arg(s), QStringLiteral("S%1").arg(s));
    for (int a = 0; a < 40; ++a)
        for (int s = 0; s < 25; ++s)
            sheet.setScore(a, s, ScoreCell::whole(qint16(a % 3 == 0 ? 400 + s : (s * a) % 21)));
    return sheet;
}

} // namespace

TEST_F(OpenOverTest, TheSecondSheetLooksAsIfOpenedAlone)
{
    struct Case
    {
        const char* intent;
        QSize screen;
        GradeSheet first;
        int firstStudent;    // scroll positions on the first sheet
        int firstAssignment; // (0: not scrolled)
        bool ranks;          // the "#" heading shows ranks
        GradeSheet second;
    };
    const Case cases[] = {
        {"bigger, scrolled, to smaller", QSize(1024, 768), bigClass(), 6, 26, false,
         makeSheet(3, 12)},
        {"bigger, scrolled, to an empty class", QSize(1024, 768), bigClass(), 6, 26, false,
         makeSheet(0, 12)},
        {"to no assignments", QSize(1024, 768), bigClass(), 0, 0, false, makeSheet(4, 0)},
        {"to an empty sheet, ranks shown", QSize(1024, 768), bigClass(), 2, 5, true, GradeSheet()},
        {"compact layout, to smaller", QSize(640, 480), bigClass(), 6, 31, false, makeSheet(8, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const QString first = saved(QStringLiteral("First.qly"), c.first);
        const QString second = saved(QStringLiteral("Second.qly"), c.second);
        open(c.screen, QStringLiteral(QUILLERY_ASSETS_DIR));
        openFile(*m_window, first);
        if (c.firstStudent != 0)
            bar("vsbS")->setValue(c.firstStudent);
        if (c.firstAssignment != 0)
            bar("hsbA")->setValue(c.firstAssignment);
        if (c.ranks)
            QTest::mouseClick(control("lblSN"), Qt::LeftButton);
        openFile(*m_window, second);
        const QImage over = m_window->grab().toImage();
        m_window.reset();

        const QImage alone = freshWindowWith(second, c.screen);
        ASSERT_EQ(over.size(), alone.size());
        EXPECT_TRUE(over == alone);
    }
}

// Removing the last assignment leaves its column as an empty one.
TEST_F(OpenOverTest, RemovingTheLastAssignmentLeavesAnEmptyColumn)
{
    GradeSheet eleven = makeSheet(5, 12);
    eleven.removeAssignment(11);
    const QString path = saved(QStringLiteral("Eleven.qly"), eleven);
    open(QSize(1024, 768), QStringLiteral(QUILLERY_ASSETS_DIR));
    show(makeSheet(5, 12));
    m_window->document().sheet.removeAssignment(11);
    m_window->refreshSheet();
    const QImage removed = m_window->grab().toImage();
    m_window.reset();
    EXPECT_TRUE(removed == freshWindowWith(path, QSize(1024, 768)));
}
