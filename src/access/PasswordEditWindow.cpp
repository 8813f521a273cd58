/*
 * Changes the gate password as a small state machine: load() picks the first stage, and submit()
 * hands each entry to the handler of the current stage. A right old password leads to the new one,
 * and the new one to its confirmation, where the window closes whether or not the change was
 * stored. Until that last step nothing is written, so leaving early keeps the old password.
 */
#include "PasswordEditWindow.h"

#include "DialogService.h"

namespace {

const QString oldPasswordCaption = QStringLiteral("Enter Old Password Please...");
const QString newPasswordCaption = QStringLiteral("Enter New Password Please...");
const QString confirmCaption = QStringLiteral("Confirm New Password Please...");
const QString editPasswordTitle = QStringLiteral("Edit Password");
const QString accessDeniedTitle = QStringLiteral("Access Denied");
const QString wrongOldPasswordMessage =
    QStringLiteral("Password Change Access Denied: The old password you gave is incorrect.  "
                   "Please try again.");
const QString changedMessage = QStringLiteral("Password Changed");
const QString mismatchMessage = QStringLiteral(
    "Password Not Changed: Password Mismatch (You typed two different passwords...try again "
    "please)");
// %1 takes the error text that setPassword() gives back.
const QString notWrittenMessage =
    QStringLiteral("Password Not Changed: %1\nThe old password stays in force.");

} // namespace

// The caller's counter is held by reference and must outlive the window. Nothing is read here:
// without load() the stage stays NotYet with an empty stored password and no caption.
PasswordEditWindow::PasswordEditWindow(DialogService& dialogs, PasswordStore store,
                                       int& failedAttempts, EndProcess endProcess, QWidget* parent)
    : PasswordForm(dialogs, std::move(endProcess), parent), m_store(std::move(store)),
      m_failedAttempts(failedAttempts)
{
    setObjectName(QStringLiteral("frmPWEdit"));
}

void PasswordEditWindow::load()
{
    m_storedPassword = m_store.readStoredPassword();
    // Drops a first entry left over from an opening that ended before confirmation.
    m_newPassword.clear();
    if (m_storedPassword.isEmpty()) {
        setWindowTitle(newPasswordCaption);
        m_changeStage = ChangeStage::Yes;
    } else {
        setWindowTitle(oldPasswordCaption);
        m_changeStage = ChangeStage::NotYet;
    }
}

void PasswordEditWindow::submit()
{
    const QString entry = takeEntry();
    switch (m_changeStage) {
    case ChangeStage::NotYet:
        checkOldPassword(entry);
        break;
    case ChangeStage::Yes:
        takeNewPassword(entry);
        break;
    case ChangeStage::YesConfirm:
        confirmNewPassword(entry);
        break;
    }
}

void PasswordEditWindow::checkOldPassword(const QString& entry)
{
    if (entryMatches(entry, m_storedPassword)) {
        setWindowTitle(newPasswordCaption);
        tell(newPasswordCaption);
        m_changeStage = ChangeStage::Yes;
        return;
    }
    // The count carries over from earlier openings, and a right entry does not reset it: with 2
    // already counted, one more wrong entry makes 3 and shuts down without the denial message.
    ++m_failedAttempts;
    if (m_failedAttempts >= allowedAttempts) {
        shutDown();
        return;
    }
    dialogs().message(wrongOldPasswordMessage, DialogService::Buttons::Ok,
                      DialogService::Icon::Critical, accessDeniedTitle);
}

void PasswordEditWindow::takeNewPassword(const QString& entry)
{
    // An empty entry is accepted here too; confirming it with a second empty one passes an empty
    // password to the store.
    m_newPassword = entry;
    setWindowTitle(confirmCaption);
    tell(confirmCaption);
    m_changeStage = ChangeStage::YesConfirm;
}

void PasswordEditWindow::confirmNewPassword(const QString& entry)
{
    if (entry != m_newPassword) {
        m_newPassword.clear();
        dialogs().message(mismatchMessage, DialogService::Buttons::Ok, DialogService::Icon::None,
                          editPasswordTitle);
        // A mismatch ends the window instead of asking again, so another try starts over from
        // load().
        reject();
        return;
    }
    QString error;
    // The result is kept so that the typed password can be cleared before a message waits on the
    // user.
    const bool stored = m_store.setPassword(m_newPassword, &error);
    m_newPassword.clear();
    if (stored)
        dialogs().message(changedMessage, DialogService::Buttons::Ok, DialogService::Icon::None,
                          editPasswordTitle);
    else
        dialogs().message(notWrittenMessage.arg(error), DialogService::Buttons::Ok,
                          DialogService::Icon::Critical, editPasswordTitle);
    if (stored)
        accept();
    else
        reject();
}
