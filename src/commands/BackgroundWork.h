#pragma once

#include "DialogService.h"
#include "ProgressReport.h"

#include <QString>

#include <functional>

// Runs `work` on a thread of its own while the dialog service's wait window
// (titled `title`, saying `text`) shows how far it has come and offers
// Cancel, so that the window keeps painting through a long import. `work`
// tells its progress through the report it is given and stops when the
// report returns false. Returns true when the work ran to its end; after
// Cancel the work is told to stop and waited for, and false is returned.
//
// The work must not touch what the window shows: it works on copies, which
// the caller puts in place once it is done.
bool runInBackground(DialogService& dialogs, const QString& title, const QString& text,
                     const std::function<void(const ProgressReport& progress)>& work);
