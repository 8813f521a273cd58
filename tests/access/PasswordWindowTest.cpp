/*
 * Drives the password windows with key presses and clicks and checks what a user would meet: the
 * look of both windows, which entries open the gate and what three wrong ones lead to. The outcome
 * is read from the window's result and visibility, from the boxes the scripted dialogs recorded,
 * and from m_processEnds. A test puts the password file in place first, then queues one expected
 * message for each box it will cause, and only then opens the gate.
 */
#include "PasswordWindow.h"

#include "PasswordEditWindow.h"
#include "PasswordWindowFixture.h"

#include <QStyle>
#include <QTimer>

#include <memory>

namespace {

const QString tryAgain = QStringLiteral("Access Denied: Try Again");
const QString shuttingDown = QStringLiteral("Access Denied: Shutting Down");

class PasswordWindowTest : public PasswordWindowFixture
{
protected:
    // Uses show() and not exec(), so the call returns at once and the test can type into the
    // window. load() has to return true, so a password must be stored before.
    std::unique_ptr<PasswordWindow> openGate()
    {
        auto window = std::make_unique<PasswordWindow>(m_dialogs, store(), endProcess());
        EXPECT_TRUE(window->load());
        window->show();
        return window;
    }
};

} // namespace

TEST_F(PasswordWindowTest, BothWindowsHaveTheSmallRedDesign)
{
    PasswordWindow gate(m_dialogs, store(), endProcess());
    int failedChanges = 0;
    PasswordEditWindow edit(m_dialogs, store(), failedChanges, endProcess());
    // The casts give both pointers one type; without them the braced list has no common element
    // type to loop over.
    for (PasswordForm* window :
         {static_cast<PasswordForm*>(&gate), static_cast<PasswordForm*>(&edit)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        EXPECT_EQ(window->size(), QSize(239, 83));
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed border";
        EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        QLineEdit* txtPW = window->passwordField();
        EXPECT_EQ(txtPW->objectName(), "txtPW");
        EXPECT_EQ(txtPW->geometry(), QRect(7, 8, 225, 25));
        EXPECT_EQ(txtPW->echoMode(), QLineEdit::Password);
        EXPECT_EQ(txtPW->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, txtPW),
                  '*');
        EXPECT_FALSE(txtPW->testAttribute(Qt::WA_InputMethodEnabled));

        QPushButton* cmdPW = window->submitButton();
        EXPECT_EQ(cmdPW->objectName(), "cmdPW");
        EXPECT_EQ(cmdPW->text(), "Submit");
        EXPECT_EQ(cmdPW->geometry(), QRect(81, 48, 81, 25));
        EXPECT_EQ(txtPW->nextInFocusChain(), cmdPW) << "tab order";
    }
    EXPECT_EQ(gate.objectName(), "frmPW");
    EXPECT_EQ(gate.windowTitle(), "Enter Password Please...");
    EXPECT_EQ(edit.objectName(), "frmPWEdit");
}

TEST_F(PasswordWindowTest, NoPasswordPassesWithoutAQuestion)
{
    // The order counts: the first call needs a folder with no password file yet, and the second
    // runs after setPassword() has stored an empty one.
    EXPECT_TRUE(PasswordWindow::passGate(m_dialogs, store(), endProcess())) << "no file";
    setPassword(QString());
    EXPECT_TRUE(PasswordWindow::passGate(m_dialogs, store(), endProcess())) << "empty text";
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(m_processEnds, 0);
}

TEST_F(PasswordWindowTest, RightEntryAtTheFirstSecondOrThirdTryOpensTheProgram)
{
    setPassword(QStringLiteral("Secret"));
    // Runs with 0, 1 and 2 wrong entries before the right one; a third wrong one would end the
    // process. Dialogs and window are new in each round, so prompts and failed attempts start from
    // nothing.
    for (int wrongFirst = 0; wrongFirst < 3; ++wrongFirst) {
        SCOPED_TRACE(wrongFirst);
        ScriptedDialogService dialogs;
        for (int i = 0; i < wrongFirst; ++i)
            dialogs.expectMessage();
        PasswordWindow window(dialogs, store(), endProcess());
        ASSERT_TRUE(window.load());
        window.show();

        for (int i = 0; i < wrongFirst; ++i) {
            // Enter and the button alike submit, each once.
            if (i % 2 == 0)
                enter(window, QStringLiteral("secret"));
            else
                click(window, QStringLiteral("Wrong"));
            // keyClicks() adds to what the field holds, so without the clearing the second entry
            // would arrive as "secretWrong".
            EXPECT_TRUE(window.passwordField()->text().isEmpty());
            EXPECT_TRUE(window.isVisible());
        }
        // A list of wrongFirst copies of the prompt, so an empty list when the first entry is
        // right.
        EXPECT_EQ(dialogs.prompts(), QStringList(wrongFirst, tryAgain));
        for (const auto& shown : dialogs.shown()) {
            EXPECT_EQ(shown.icon, Icon::None);
            EXPECT_EQ(shown.title, QString());
        }
        enter(window, QStringLiteral("Secret"));
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.failedAttempts(), wrongFirst);
    }
    EXPECT_EQ(m_processEnds, 0);
}

TEST_F(PasswordWindowTest, ThirdWrongEntryEndsTheProcess)
{
    setPassword(QStringLiteral("Secret"));
    m_dialogs.expectMessage().expectMessage().expectMessage();
    auto window = openGate();

    // Wrong by case, by one missing letter and, last, by being empty: an empty entry counts as a
    // try too.
    enter(*window, QStringLiteral("SECRET"));
    enter(*window, QStringLiteral("Secre"));
    // Checked between the second and the third entry, so the end is pinned to the third.
    EXPECT_EQ(m_processEnds, 0);
    click(*window, QString());

    EXPECT_EQ(m_processEnds, 1);
    ASSERT_EQ(m_dialogs.shown().size(), 3u);
    expectShown(0, tryAgain);
    expectShown(1, tryAgain);
    expectShown(2, shuttingDown);
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(PasswordWindowTest, PlainPasswordOfAnOlderFileOpensTheGate)
{
    writePlainPasswordFile("Apple");
    // One message, for "apple": the plain password is compared with its case as well.
    m_dialogs.expectMessage();
    auto window = openGate();
    enter(*window, QStringLiteral("apple"));
    enter(*window, QStringLiteral("Apple"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialogs.prompts(), QStringList{tryAgain});
}

// A damaged password file (a stored cost far beyond the program's own) is
// said so at start-up and, like a file that cannot be read, sets no gate;
// Edit Password then asks for a new password straight away. Nothing is
// hashed with the stored cost, which would take hours.
TEST_F(PasswordWindowTest, ADamagedPasswordFileIsSaidSoAndSetsNoGate)
{
    writeStoredForm(hashCosting(QStringLiteral("Secret"), "m=8,t=4294967295").toLatin1());
    m_dialogs.expectMessage();
    EXPECT_TRUE(PasswordWindow::passGate(m_dialogs, store(), endProcess()));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    expectShown(0,
                QStringLiteral("The password file ") + path() +
                    QStringLiteral(" is damaged: its stored cost is out of range."),
                Icon::Critical);

    int failedChanges = 0;
    PasswordEditWindow edit(m_dialogs, store(), failedChanges, endProcess());
    edit.load();
    EXPECT_EQ(edit.windowTitle(), QStringLiteral("Enter New Password Please..."));
    EXPECT_EQ(m_processEnds, 0);
}

// The password is checked on a thread of its own: while a costly hash is
// worked out, the window's timers (and so its painting) go on.
TEST_F(PasswordWindowTest, TheWindowGoesOnWhileThePasswordIsChecked)
{
    QString error;
    // Set with the interactive limits through a store of its own, and not with the fixture's
    // setPassword(), so that the check lasts long enough for the timer to fire.
    ASSERT_TRUE(PasswordStore(path(), PasswordHashLimits::interactive())
                    .setPassword(QStringLiteral("Secret"), &error));
    auto window = openGate();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(1);
    // The result is read straight after enter(), so the submission has to process events until the
    // check is done; ticks stays 0 if it blocks the thread instead.
    enter(*window, QStringLiteral("Secret"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_GT(ticks, 0);
}

TEST_F(PasswordWindowTest, EscapeDoesNotCloseTheGate)
{
    setPassword(QStringLiteral("Secret"));
    auto window = openGate();
    // A QDialog closes on Escape by default, so the window has to stop the key itself; nor may the
    // key count as a wrong entry and bring up a box.
    QTest::keyClick(window->passwordField(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(m_dialogs.shown().empty());
}
