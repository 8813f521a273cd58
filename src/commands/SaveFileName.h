#pragma once

#include "DialogService.h"

#include <QString>

// Asks for the name of a file to write, through the save dialog; a name
// typed without `suffix` (".qly", ".png", ".csv") gets it, whatever its
// case ("Period 2.Math" becomes "Period 2.Math.qly"). The dialog asked
// before replacing the name typed; when the suffix makes it the name of a
// file that is there, the teacher is asked here, and No shows the dialog
// again. The empty text when the dialog is cancelled.
QString askSaveFileName(DialogService& dialogs, const QString& title, const QString& filter,
                        const QString& offered, const QString& suffix);
