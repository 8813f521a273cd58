/*
 * Runs the Import menu command on a small sheet with scripted dialog answers and checks that the
 * whole import is a single undo step. One CSV file is imported twice, first with the plan refused
 * and then accepted. Encoded sheets are compared as bytes, so a difference that never shows in the
 * window would still fail the test.
 */
#include "WindowFixture.h"

#include "SheetFile.h"

#include <QAction>
#include <QFile>

namespace {

class ImportMenuTest : public WindowFixture
{
protected:
    QAction* undoEntry() const { return m_window->menuEntry(QStringLiteral("mnuUndo")); }
    QByteArray savedBytes() const
    {
        QByteArray bytes;
        QString error;
        EXPECT_TRUE(encodeSheet(m_window->document().sheet, bytes, &error));
        return bytes;
    }
    QString writeCsv(const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(QStringLiteral("grades.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

} // namespace

// An import, a new student and a changed score at once, is one undo step
// that takes the sheet back to the very bytes it had.
TEST_F(ImportMenuTest, AnImportIsOneUndoStep)
{
    open();
    show(makeSheet(3, 2));
    // Cleared by hand, so that the later checks show whether the import itself sets the flag.
    m_window->document().unsavedChanges = false;
    const QByteArray before = savedBytes();
    // "Student 2" matches a student already there and the quoted name keeps its comma, so 3
    // students become 4, not 5.
    const QString path = writeCsv("Student,Test 1,Test 2\r\nStudent 2,9,\r\n\"Aaron, Al\",4,5\r\n");

    m_dialogs.expectOpenFile(path).expectWait().expectPlan(false);
    m_window->runMenuCommand(QStringLiteral("mnuImport"));
    EXPECT_EQ(savedBytes(), before);
    EXPECT_FALSE(undoEntry()->isEnabled()); // Cancel leaves no step
    EXPECT_FALSE(m_window->document().unsavedChanges);

    // Accepting the plan brings a second wait, which the refused run must not show.
    m_dialogs.expectOpenFile(path).expectWait().expectPlan(true).expectWait();
    m_window->runMenuCommand(QStringLiteral("mnuImport"));
    const GradeSheet& sheet = m_window->document().sheet;
    ASSERT_EQ(sheet.studentCount(), 4);
    EXPECT_EQ(sheet.studentName(0), QStringLiteral("Aaron, Al")); // sorted into place
    EXPECT_EQ(columnText("txtS").section(u'\n', 0, 0), QStringLiteral("Aaron, Al")); // redrawn
    EXPECT_EQ(undoEntry()->text(), QStringLiteral("Undo Import"));
    EXPECT_TRUE(m_window->document().unsavedChanges);

    undoEntry()->trigger();
    EXPECT_EQ(savedBytes(), before);
    EXPECT_FALSE(undoEntry()->isEnabled());
}
