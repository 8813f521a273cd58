#pragma once

#include "PasswordForm.h"
#include "PasswordStore.h"

#include <QString>

// The start-up password window `frmPW`, the first window of every run. With
// no password set it is never shown; otherwise the main window opens only
// after the right password, and the third wrong one ends the process.
class PasswordWindow : public PasswordForm
{
    Q_OBJECT

public:
    static constexpr int allowedAttempts = 3;

    PasswordWindow(DialogService& dialogs, PasswordStore store = PasswordStore(),
                   EndProcess endProcess = endProcessNow, QWidget* parent = nullptr);

    // The whole gate as start-up runs it: true when the main window may
    // open, false when the window was closed before the right password.
    static bool passGate(DialogService& dialogs, PasswordStore store = PasswordStore(),
                         EndProcess endProcess = endProcessNow);

    // Reads the stored password. False when none is set: the gate is passed
    // without a question. True when the window must be shown and wait. A
    // damaged file (a stored cost out of range) is said so, and no password
    // is set.
    bool load();

    int failedAttempts() const { return m_failedAttempts; }

protected:
    // A right entry accepts the window; a wrong one counts.
    void submit() override;

private:
    PasswordStore m_store;
    QString m_storedPassword;
    int m_failedAttempts = 0;
};
