#pragma once

#include "PrintDestination.h"

#include <memory>

class DialogService;
struct TeacherFolders;

// Where the desktop's Print commands send a report: the default printer,
// laid out on the paper it takes, or a PDF in the Reports folder, which is
// made (readable by the teacher alone) when it is missing. `dialogs` shows
// the wait for the print service.
std::unique_ptr<PrintDestination> desktopPrintDestination(const TeacherFolders& folders,
                                                          DialogService& dialogs);
