#include "DesktopPrinting.h"

#include "AppFolders.h"
#include "DesktopPrintDestination.h"
#include "ReportFile.h"

std::unique_ptr<PrintDestination> desktopPrintDestination(const TeacherFolders& folders,
                                                          DialogService& dialogs)
{
    // A folder that cannot be made is reported by the destination, which
    // tries again.
    makeOwnFolder(folders.reports);
    return std::make_unique<DesktopPrintDestination>(folders.reports, reportFileSave(), dialogs,
                                                     reportPaperRule());
}
