#pragma once

#include <QString>

#include <optional>
#include <vector>

// The system's print service as the print destination talks to it. A call
// may block for as long as the service does not answer, so the destination
// makes it off the window's thread; an implementation must not touch Qt's
// GUI objects.
class PrintService
{
public:
    // The pages of one document of a report (counted from 1): one job.
    struct PageRange
    {
        int first = 1;
        int last = 1;
    };

    struct Result
    {
        enum class Kind {
            Printed,    // every document reached the printer's queue
            NoPrinter,  // no default printer is set up
            NotRunning, // the print service cannot be reached
            Refusing,   // the printer does not accept jobs
            Failed      // the print service refused or lost a job
        };
        Kind kind = Kind::Failed;
        QString printer; // the default printer's name, when there is one
        QString reason;  // the print service's own words, when it gave any
    };

    virtual ~PrintService() = default;

    // The default printer's default paper, as the service names it
    // ("iso_a4_210x297mm", "na_letter_8.5x11in"); nothing when there is no
    // printer or the service does not say.
    virtual std::optional<QString> defaultMedia() { return std::nullopt; }

    // Sends each range of pages of the PDF file at `pdfPath` as one job,
    // named `title`, to the default printer, in order; stops at the first
    // job that is not taken.
    virtual Result print(const QString& pdfPath, const QString& title,
                         const std::vector<PageRange>& documents) = 0;
};
