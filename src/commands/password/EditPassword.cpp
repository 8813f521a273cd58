/*
 * Runs the change-password window modally, loaded beforehand and given the caller's count of wrong
 * passwords.
 */
#include "EditPassword.h"

#include "PasswordEditWindow.h"

void editPassword(QWidget* parent, DialogService& dialogs, int& failedAttempts, PasswordStore store)
{
    PasswordEditWindow window(dialogs, std::move(store), failedAttempts, endProcessNow, parent);
    window.load();
    window.exec();
}
