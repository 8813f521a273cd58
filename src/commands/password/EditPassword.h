#pragma once

#include "PasswordStore.h"

class DialogService;
class QWidget;

// Edit Password: shows the change-password window modally over `parent`
// until it closes. `failedAttempts` is the run's count of wrong old
// passwords; the third ends the program.
void editPassword(QWidget* parent, DialogService& dialogs, int& failedAttempts,
                  PasswordStore store = PasswordStore());
