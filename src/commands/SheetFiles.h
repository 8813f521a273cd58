#pragma once

#include "SheetLock.h"
#include "SheetStamps.h"

// What a window holds of the files of its open sheet, beside the sheet
// itself: the lock that tells a second window the sheet is open here, the
// stamps of the sheet and its side files as this window last read or wrote
// them, and whether the sheet was opened read-only (its Save asks for a new
// name, as Save As does).
struct SheetFiles
{
    SheetLock lock;
    SheetStamps stamps;
    // The files as they were when the teacher last declined to open their
    // changed version, which is then not offered again.
    SheetStamps declined;
    bool readOnly = false;
};
