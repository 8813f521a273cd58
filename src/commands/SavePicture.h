#pragma once

#include "DialogService.h"

#include <QByteArray>
#include <QString>

// "Save Picture..." of the Class Statistics window: asks for a file in the
// save dialog (opening in `folder`), adds ".png" to a name without it, and
// saves the PNG bytes through the safe save, so a failure leaves any file
// there as it was and tells the teacher why. Returns the file written, or
// the empty text when cancelled or failed.
QString savePicture(DialogService& dialogs, const QString& folder, const QByteArray& png);

struct CommandContext;

// The same from the statistics window: the dialog opens in the Grades folder
// of the context's application folder.
QString saveStatisticsPicture(CommandContext& context, const QByteArray& png);
