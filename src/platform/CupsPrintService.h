#pragma once

#include "PrintService.h"

// The print service of the system, CUPS, through its own library: the
// default destination, whether it accepts jobs, and one job per document
// with the document's page range. Safe to call from any thread.
class CupsPrintService : public PrintService
{
public:
    std::optional<QString> defaultMedia() override;
    Result print(const QString& pdfPath, const QString& title,
                 const std::vector<PageRange>& documents) override;
};
