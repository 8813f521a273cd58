#include "CupsPrintService.h"

#include <cups/cups.h>

#include <memory>

namespace {

// "server-error-not-accepting-jobs: The printer or class is not accepting
// jobs": the status and the service's own words.
QString lastError()
{
    QString text = QString::fromUtf8(cupsLastErrorString());
    const QString code = QString::fromUtf8(ippErrorString(cupsLastError()));
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text.isEmpty() || text == code)
        return code;
    return QStringLiteral("%1: %2").arg(code, text);
}

struct HttpClose
{
    void operator()(http_t* http) const { httpClose(http); }
};

} // namespace

PrintService::Result CupsPrintService::print(const QString& pdfPath, const QString& title,
                                             const std::vector<PageRange>& documents)
{
    Result result;
    // A connection of this thread's own, so that nothing is shared with the
    // toolkit's use of the library.
    const std::unique_ptr<http_t, HttpClose> http(httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr));
    if (!http) {
        result.kind = Result::Kind::NotRunning;
        result.reason = QString::fromUtf8(cupsLastErrorString());
        return result;
    }

    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    const ipp_status_t listed = cupsLastError();
    const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests);
    if (!dest) {
        // No destinations at all ("not found") is no printer; another error
        // is the service failing to list them.
        const bool failed = count == 0 && listed > IPP_STATUS_OK_EVENTS_COMPLETE &&
                            listed != IPP_STATUS_ERROR_NOT_FOUND;
        result.kind = failed ? Result::Kind::Failed : Result::Kind::NoPrinter;
        if (result.kind == Result::Kind::Failed)
            result.reason = lastError();
        cupsFreeDests(count, dests);
        return result;
    }
    result.printer = QString::fromUtf8(dest->name);
    // A printer that does not accept jobs refuses the first one, with the
    // print service's reason.
    const QByteArray name(dest->name);
    cupsFreeDests(count, dests);
    const QByteArray file = pdfPath.toLocal8Bit();
    const QByteArray jobTitle = title.toUtf8();
    for (const PageRange& pages : documents) {
        cups_option_t* options = nullptr;
        int optionCount = 0;
        const QByteArray range =
            QByteArray::number(pages.first) + '-' + QByteArray::number(pages.last);
        optionCount = cupsAddOption("page-ranges", range.constData(), optionCount, &options);
        const int job = cupsPrintFile2(http.get(), name.constData(), file.constData(),
                                       jobTitle.constData(), optionCount, options);
        cupsFreeOptions(optionCount, options);
        if (job == 0) {
            result.kind = cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS
                              ? Result::Kind::Refusing
                              : Result::Kind::Failed;
            result.reason = lastError();
            return result;
        }
    }
    result.kind = Result::Kind::Printed;
    return result;
}
