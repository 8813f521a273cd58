#pragma once

#include "PrintDestination.h"

#include <memory>

struct TeacherFolders;

// Where the desktop's Print commands send a report: the default printer,
// laid out on the paper it takes, or a PDF in the Reports folder, which is
// made (readable by the teacher alone) when it is missing.
std::unique_ptr<PrintDestination> desktopPrintDestination(const TeacherFolders& folders);
