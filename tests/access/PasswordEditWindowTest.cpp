/*
 * Drives the Edit Password window with scripted dialogs and checks its stages, its messages and
 * what the password file holds afterwards. A test first scripts one reply for each message it
 * expects, then opens the window, enters passwords and compares the recorded messages by position.
 * The window goes from the old password to the new one and its confirmation, and skips the old one
 * when none is stored. The count of failed attempts lives outside the window, so it carries over
 * from one opening to the next.
 */
#include "PasswordEditWindow.h"

#include "FileSizeLimit.h"
#include "PasswordWindow.h"
#include "PasswordWindowFixture.h"
#include "SmallDisk.h"

#include <memory>

namespace {

using Stage = PasswordEditWindow::ChangeStage;

const QString oldCaption = QStringLiteral("Enter Old Password Please...");
const QString newCaption = QStringLiteral("Enter New Password Please...");
const QString confirmCaption = QStringLiteral("Confirm New Password Please...");
const QString editTitle = QStringLiteral("Edit Password");
const QString wrongOld = QStringLiteral(
    "Password Change Access Denied: The old password you gave is incorrect.  Please try again.");
const QString mismatch = QStringLiteral("Password Not Changed: Password Mismatch (You typed two "
                                        "different passwords...try again please)");

class PasswordEditWindowTest : public PasswordWindowFixture
{
protected:
    // One opening of Edit Password in this run.
    std::unique_ptr<PasswordEditWindow> open(const PasswordStore& onFile)
    {
        auto window =
            std::make_unique<PasswordEditWindow>(m_dialogs, onFile, m_failedAttempts, endProcess());
        window->load();
        window->show();
        return window;
    }
    std::unique_ptr<PasswordEditWindow> open() { return open(store()); }

    // Handed to each window a test opens, so that wrong entries add up across openings. A test
    // that needs a new count sets it back to 0.
    int m_failedAttempts = 0;
};

} // namespace

TEST_F(PasswordEditWindowTest, WithoutAPasswordAsksForANewOneStraightAway)
{
    // The two messages are the request to confirm and the final notice. Opening the window shows
    // none, although its title already asks for the new password.
    m_dialogs.expectMessage().expectMessage();
    auto window = open();
    EXPECT_EQ(window->windowTitle(), newCaption);
    EXPECT_EQ(window->changeStage(), Stage::Yes);

    enter(*window, QStringLiteral("New1"));
    EXPECT_EQ(window->windowTitle(), confirmCaption);
    EXPECT_EQ(window->changeStage(), Stage::YesConfirm);
    // The field has to be emptied between the entries, or the confirmation would start out with
    // the first one still in it.
    EXPECT_TRUE(window->passwordField()->text().isEmpty());
    click(*window, QStringLiteral("New1"));

    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    expectShown(0, confirmCaption);
    expectShown(1, QStringLiteral("Password Changed"), Icon::None, editTitle);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(passwordMatches(QStringLiteral("New1"), store().readStoredPassword()));
}

TEST_F(PasswordEditWindowTest, ChangesAPasswordAfterTheRightOldOne)
{
    setPassword(QStringLiteral("Old"));
    // Four replies: one refusal, the requests for the new password and for its confirmation, and
    // the final notice.
    m_dialogs.expectMessage().expectMessage().expectMessage().expectMessage();
    auto window = open();
    EXPECT_EQ(window->windowTitle(), oldCaption);
    EXPECT_EQ(window->changeStage(), Stage::NotYet);

    // "old" differs from "Old" in case alone and must still be refused. The refusal leaves the
    // window open at the same stage for another try.
    enter(*window, QStringLiteral("old"));
    EXPECT_EQ(window->changeStage(), Stage::NotYet);
    EXPECT_TRUE(window->isVisible());
    enter(*window, QStringLiteral("Old"));
    EXPECT_EQ(window->windowTitle(), newCaption);
    EXPECT_EQ(window->changeStage(), Stage::Yes);
    enter(*window, QStringLiteral("Fresh"));
    enter(*window, QStringLiteral("Fresh"));

    ASSERT_EQ(m_dialogs.shown().size(), 4u);
    expectShown(0, wrongOld, Icon::Critical, QStringLiteral("Access Denied"));
    expectShown(1, newCaption);
    expectShown(2, confirmCaption);
    expectShown(3, QStringLiteral("Password Changed"), Icon::None, editTitle);
    const QString stored = store().readStoredPassword();
    EXPECT_TRUE(passwordMatches(QStringLiteral("Fresh"), stored));
    EXPECT_FALSE(passwordMatches(QStringLiteral("Old"), stored));

    // The next opening reads the file again and asks for the old password.
    EXPECT_EQ(open()->changeStage(), Stage::NotYet);
}

TEST_F(PasswordEditWindowTest, ThreeWrongOldPasswordsAcrossOpeningsEndTheProcess)
{
    // Two wrong ones, then the window closed, then one more; a right entry
    // in between does not start the count again.
    const std::vector<std::vector<QString>> runs[] = {
        {{"a", "b"}, {"c"}},
        {{"a", "Old"}, {"b", "c"}},
    };
    for (const auto& openings : runs) {
        // Both runs share the fixture, so the password and the two counters are set anew for each.
        setPassword(QStringLiteral("Old"));
        m_failedAttempts = 0;
        m_processEnds = 0;
        // A dialog service for each run keeps the messages of the first out of the counts of the
        // second.
        ScriptedDialogService dialogs;
        int messages = 0;
        for (const auto& entries : openings)
            messages += static_cast<int>(entries.size());
        // Each entry brings exactly one message. In the second run "a" is refused, "Old" brings
        // the request for a new password, "b" is refused and "c" brings the shutdown: four
        // entries, four messages.
        for (int i = 0; i < messages; ++i)
            dialogs.expectMessage();

        for (std::size_t o = 0; o < openings.size(); ++o) {
            PasswordEditWindow window(dialogs, store(), m_failedAttempts, endProcess());
            window.load();
            window.show();
            for (const QString& entry : openings[o])
                enter(window, entry);
            // After the first opening the process must still be running, with at most two wrong
            // entries so far. Closing that window must not clear the count.
            if (o + 1 < openings.size()) {
                EXPECT_EQ(m_processEnds, 0);
                window.close();
            }
        }
        EXPECT_EQ(m_processEnds, 1);
        EXPECT_EQ(dialogs.prompts().last(), "Access Denied: Shutting Down");
        EXPECT_EQ(dialogs.shown().back().icon, Icon::None);
        EXPECT_EQ(dialogs.shown().back().title, QString());
        // The third wrong entry gets the shutdown message in place of the usual refusal, so there
        // are two refusals and not three.
        EXPECT_EQ(dialogs.prompts().count(wrongOld), 2);
    }
}

TEST_F(PasswordEditWindowTest, MismatchKeepsTheOldPassword)
{
    setPassword(QStringLiteral("Old"));
    // The bytes are compared and not just the password, because even storing the same password
    // again would draw a new salt and change the file.
    const QByteArray before = fileBytes(path());
    m_dialogs.expectMessage().expectMessage().expectMessage();
    auto window = open();
    enter(*window, QStringLiteral("Old"));
    enter(*window, QStringLiteral("New"));
    // A difference in case alone has to count as a mismatch. The window then closes instead of
    // asking again.
    enter(*window, QStringLiteral("new"));

    expectShown(2, mismatch, Icon::None, editTitle);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fileBytes(path()), before);
}

TEST_F(PasswordEditWindowTest, EmptyNewPasswordClearsTheGate)
{
    setPassword(QStringLiteral("Old"));
    m_dialogs.expectMessage().expectMessage().expectMessage();
    auto window = open();
    enter(*window, QStringLiteral("Old"));
    // An empty entry is a valid new password here, and a second empty one confirms it.
    enter(*window, QString());
    enter(*window, QString());
    expectShown(2, QStringLiteral("Password Changed"), Icon::None, editTitle);

    EXPECT_EQ(store().readStoredPassword(), QString());
    // The gate gets a store of its own, so it judges by what was saved in the file and not by what
    // the edit window holds.
    PasswordWindow gate(m_dialogs, store(), endProcess());
    EXPECT_FALSE(gate.load()) << "the next start asks nothing";
}

TEST_F(PasswordEditWindowTest, PlainPasswordOfAnOlderFileIsReplacedByItsHash)
{
    writePlainPasswordFile("Apple");
    m_dialogs.expectMessage().expectMessage().expectMessage();
    auto window = open();
    // The same word serves as old password, new password and confirmation, so the only thing that
    // can change is the form in which it is stored.
    enter(*window, QStringLiteral("Apple"));
    enter(*window, QStringLiteral("Apple"));
    enter(*window, QStringLiteral("Apple"));

    EXPECT_FALSE(fileBytes(path()).contains("Apple"));
    const QString stored = store().readStoredPassword();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(passwordMatches(QStringLiteral("Apple"), stored));
}

TEST_F(PasswordEditWindowTest, FileThatCannotBeWrittenIsReportedAndTheOldPasswordStays)
{
    const PasswordStore blocked = store();
    // The record is built by hand: the tag 08 00, the length 03 00 and the three letters make
    // seven bytes, and zeros fill the rest up to 128. As the password is stored plain, the last
    // check can compare the text itself.
    QByteArray old(128, '\0');
    old.replace(0, 7,
                QByteArray("\x08\x00\x03\x00"
                           "Old",
                           7));
    writeFileBytes(blocked.path(), old);

    m_dialogs.expectMessage().expectMessage().expectMessage();
    auto window = open(blocked);
    enter(*window, QStringLiteral("Old"));
    enter(*window, QStringLiteral("Fresh"));
    {
        // No file may grow past half a record.
        const FileSizeLimit limit(64);
        // The confirmation is the entry that writes the file, so the limit is in force for it
        // alone. A record of 128 bytes cannot fit into 64.
        enter(*window, QStringLiteral("Fresh"));
    }

    ASSERT_EQ(m_dialogs.shown().size(), 3u);
    const auto& report = m_dialogs.shown(2);
    EXPECT_TRUE(report.prompt.startsWith(QStringLiteral("Password Not Changed")))
        << report.prompt.toStdString();
    // The report must give the reason without showing the password that was typed.
    EXPECT_FALSE(report.prompt.contains(QStringLiteral("Fresh")));
    EXPECT_EQ(report.icon, Icon::Critical);
    EXPECT_EQ(report.title, editTitle);
    EXPECT_FALSE(m_dialogs.prompts().contains(QStringLiteral("Password Changed")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(blocked.readStoredPassword(), QStringLiteral("Old"));
}

// A full disk: the change is refused with the system's reason, the file
// keeps its bytes and the old password still opens the gate.
TEST_F(PasswordEditWindowTest, AFullDiskSaysPasswordNotChangedAndTheOldPasswordStays)
{
    SmallDisk disk;
    // A small disk cannot be mounted on every system, so the test is skipped there instead of
    // failing.
    if (!disk.isMounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const PasswordStore onDisk(disk.filePath(PasswordStore::fileName),
                               PasswordHashLimits::minimum());
    // The old password has to be stored, and its bytes noted, before the disk is filled;
    // afterwards there would be no room to write it.
    ASSERT_TRUE(onDisk.setPassword(QStringLiteral("Old"), nullptr));
    const QByteArray before = fileBytes(onDisk.path());
    disk.fill();

    m_dialogs.expectMessage().expectMessage().expectMessage();
    auto window = open(onDisk);
    enter(*window, QStringLiteral("Old"));
    enter(*window, QStringLiteral("Fresh"));
    enter(*window, QStringLiteral("Fresh"));

    ASSERT_EQ(m_dialogs.shown().size(), 3u);
    expectShown(2,
                QStringLiteral("Password Not Changed: No space left on device\n"
                               "The old password stays in force."),
                Icon::Critical, editTitle);
    // Equal bytes show that the failed change neither shortened nor rewrote the file.
    EXPECT_EQ(fileBytes(onDisk.path()), before);
    EXPECT_TRUE(passwordMatches(QStringLiteral("Old"), onDisk.readStoredPassword()));
    EXPECT_FALSE(passwordMatches(QStringLiteral("Fresh"), onDisk.readStoredPassword()));
}
