#pragma once

#include "DialogService.h"

#include <QString>

// Asks for the name of a file to write, through the save dialog; a name
// typed without `suffix` (".png", ".csv") gets it, whatever its case. The
// empty text when the dialog is cancelled.
QString askSaveFileName(DialogService& dialogs, const QString& title, const QString& filter,
                        const QString& offered, const QString& suffix);
