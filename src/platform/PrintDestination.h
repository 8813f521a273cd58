#pragma once

#include "PrinterSurface.h"

#include <QString>

// Where a report's documents go. The Print command opens a surface for one
// report, prints on it and closes it; the outcome says what the teacher is
// told.
class PrintDestination
{
public:
    struct Outcome
    {
        enum class Kind {
            NothingPrinted, // the report printed no line: no job, no file
            Printed,        // sent to the printer
            SavedAsPdf,     // no printer: saved (and shown) as a PDF file
            Failed          // the printer or the file failed
        };
        Kind kind = Kind::NothingPrinted;
        QString message; // what to tell the teacher; empty when nothing
        QString path;    // the PDF file, for SavedAsPdf
    };

    virtual ~PrintDestination() = default;

    // A surface for one report; `sheetName` names the sheet printed.
    virtual PrinterSurface& open(const QString& reportName, const QString& sheetName) = 0;
    // Finishes what open() began.
    virtual Outcome close() = 0;
};
