/*
 * Builds the main window that the window tests work on and reads its controls back by object name.
 * open() gives the window its folders and screen size before load(), then shows it and waits until
 * it is active; the other methods look into m_window, so open() comes first.
 */
#include "WindowFixture.h"

#include "TextColumn.h"

#include <QLabel>
#include <QTest>

void WindowFixture::open(const QSize& screen, const QString& glyphFolder)
{
    // A failed ASSERT here leaves only open(), not the test that called it.
    ASSERT_TRUE(m_folder.isValid());
    m_window = std::make_unique<MainWindow>(&m_dialogs);
    m_window->setApplicationFolder(m_folder.path());
    m_window->setGlyphFolder(glyphFolder);
    m_window->setScreenSize(screen);
    m_window->load();
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void WindowFixture::show(const GradeSheet& sheet)
{
    m_window->document().sheet = sheet;
    m_window->refreshSheet();
}

GradeSheet WindowFixture::makeSheet(int students, int assignments)
{
    // Scores stay within 0 to 10, so none exceeds the value of 10: student index 8 on assignment
    // index 1 gives (8 + 1 + 2) % 11 = 0.
    GradeSheet sheet;
    for (int a = 1; a <= assignments; ++a)
        sheet.appendAssignment(QStringLiteral("Test %1").arg(a), 10);
    for (int s = 1; s <= students; ++s)
        sheet.appendStudent(QStringLiteral("Student %1").arg(s), QStringLiteral("S%1").arg(s));
    for (int a = 0; a < assignments; ++a)
        for (int s = 0; s < students; ++s)
            sheet.setScore(a, s, ScoreCell::whole(qint16((s + a + 2) % 11)));
    return sheet;
}

QScrollBar* WindowFixture::bar(const char* name) const
{
    return m_window->findChild<QScrollBar*>(QString::fromLatin1(name));
}

QString WindowFixture::columnText(const char* name) const
{
    auto* column = m_window->findChild<TextColumn*>(QString::fromLatin1(name));
    // A wrong name yields text that fails the comparison, where bar() and control() return null.
    return column ? column->columnText() : QStringLiteral("<missing>");
}

QString WindowFixture::labelText(const char* name) const
{
    auto* label = m_window->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

QWidget* WindowFixture::control(const char* name) const
{
    return m_window->findChild<QWidget*>(QString::fromLatin1(name));
}
