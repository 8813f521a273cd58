#pragma once

#include "PasswordForm.h"
#include "PasswordStore.h"

#include <QString>

// The change-password window `frmPWEdit`, shown modally by Edit Password. It
// asks for the old password (when one is set), then for the new one twice;
// the empty new password clears the gate. Wrong old passwords count across
// every opening in one run, and the third ends the process.
class PasswordEditWindow : public PasswordForm
{
    Q_OBJECT

public:
    static constexpr int allowedAttempts = 3;

    // What the window waits for: the old password ("not yet"), the new one
    // ("yes") or the new one again ("yesConfirm").
    enum class ChangeStage { NotYet, Yes, YesConfirm };

    // `failedAttempts` is kept by the caller for the whole run.
    PasswordEditWindow(DialogService& dialogs, PasswordStore store, int& failedAttempts,
                       EndProcess endProcess = endProcessNow, QWidget* parent = nullptr);

    // Reads the stored password again and starts at the stage that fits it.
    void load();

    ChangeStage changeStage() const { return m_changeStage; }
    int failedAttempts() const { return m_failedAttempts; }

protected:
    void submit() override;

private:
    void checkOldPassword(const QString& entry);
    void takeNewPassword(const QString& entry);
    void confirmNewPassword(const QString& entry);

    PasswordStore m_store;
    int& m_failedAttempts;
    QString m_storedPassword;
    ChangeStage m_changeStage = ChangeStage::NotYet;
    QString m_newPassword;
};
