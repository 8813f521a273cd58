/*
 * Runs the start-up password check. passGate() loads the stored password, skips the window when
 * there is none, and otherwise lets exec() run until submit() accepts, the attempts run out or the
 * user closes it.
 */
#include "PasswordWindow.h"

#include "DialogService.h"

namespace {

const QString tryAgainMessage = QStringLiteral("Access Denied: Try Again");

} // namespace

PasswordWindow::PasswordWindow(DialogService& dialogs, PasswordStore store, EndProcess endProcess,
                               QWidget* parent)
    : PasswordForm(dialogs, std::move(endProcess), parent), m_store(std::move(store))
{
    setObjectName(QStringLiteral("frmPW"));
}

bool PasswordWindow::passGate(DialogService& dialogs, PasswordStore store, EndProcess endProcess)
{
    PasswordWindow window(dialogs, std::move(store), std::move(endProcess));
    if (!window.load())
        return true;
    return window.exec() == QDialog::Accepted;
}

// Must run before the window is shown: with m_storedPassword still empty, passwordMatches() would
// turn down every entry.
bool PasswordWindow::load()
{
    m_failedAttempts = 0;
    QString damage;
    m_storedPassword = m_store.readStoredPassword(&damage);
    if (!damage.isEmpty())
        dialogs().message(damage, DialogService::Buttons::Ok, DialogService::Icon::Critical);
    return !m_storedPassword.isEmpty();
}

void PasswordWindow::submit()
{
    const QString entry = takeEntry();
    if (entryMatches(entry, m_storedPassword)) {
        accept();
        return;
    }
    // With three attempts allowed, the first and second wrong entries ask again and the third
    // shuts down.
    ++m_failedAttempts;
    if (m_failedAttempts >= allowedAttempts)
        shutDown();
    else
        tell(tryAgainMessage);
}
