#include "CupsPrintService.h"

#include <cups/cups.h>

#include <memory>

namespace {

QString lastError()
{
    const QString text = QString::fromUtf8(cupsLastErrorString());
    const QString code = QString::fromUtf8(ippErrorString(cupsLastError()));
    if (text.isEmpty() || text == code)
        return code;
    return QStringLiteral("%1 (%2)").arg(text, code);
}

QString option(const cups_dest_t& dest, const char* name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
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
        // No destinations at all may also be the service failing to list them.
        const bool failed = count == 0 && listed > IPP_STATUS_OK_EVENTS_COMPLETE;
        result.kind = failed ? Result::Kind::Failed : Result::Kind::NoPrinter;
        if (result.kind == Result::Kind::Failed)
            result.reason = lastError();
        cupsFreeDests(count, dests);
        return result;
    }
    result.printer = QString::fromUtf8(dest->name);
    if (option(*dest, "printer-is-accepting-jobs") == QStringLiteral("false")) {
        result.kind = Result::Kind::Refusing;
        result.reason = option(*dest, "printer-state-message");
        if (result.reason.isEmpty())
            result.reason = option(*dest, "printer-state-reasons");
        cupsFreeDests(count, dests);
        return result;
    }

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
