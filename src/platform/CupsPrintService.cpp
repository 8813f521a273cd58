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
using Connection = std::unique_ptr<http_t, HttpClose>;

// A connection of this thread's own, so that nothing is shared with the
// toolkit's use of the library.
Connection connectToService()
{
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   5000, nullptr));
}

// The destinations the service lists, freed when they go.
class Destinations
{
public:
    explicit Destinations(http_t* http)
        : m_count(cupsGetDests2(http, &m_dests)), m_listed(cupsLastError())
    {
    }
    ~Destinations() { cupsFreeDests(m_count, m_dests); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    cups_dest_t* defaultDestination() const
    {
        return cupsGetDest(nullptr, nullptr, m_count, m_dests);
    }
    int count() const { return m_count; }
    ipp_status_t listed() const { return m_listed; }

private:
    cups_dest_t* m_dests = nullptr;
    int m_count = 0;
    ipp_status_t m_listed = IPP_STATUS_OK;
};

} // namespace

std::optional<QString> CupsPrintService::defaultMedia()
{
    const Connection http = connectToService();
    if (!http)
        return std::nullopt;
    const Destinations destinations(http.get());
    cups_dest_t* dest = destinations.defaultDestination();
    if (!dest)
        return std::nullopt;
    // The user's own default (lpoptions) first, then the printer's
    // "media-default". (cupsGetDestMediaDefault() is no help: it answers
    // Letter for a printer whose default is A4.)
    if (const char* chosen = cupsGetOption("media", dest->num_options, dest->options))
        return QString::fromUtf8(chosen);
    std::optional<QString> media;
    cups_dinfo_t* info = cupsCopyDestInfo(http.get(), dest);
    if (ipp_attribute_t* attr =
            info ? cupsFindDestDefault(http.get(), dest, info, "media") : nullptr) {
        if (const char* name = ippGetString(attr, 0, nullptr))
            media = QString::fromUtf8(name);
    }
    cupsFreeDestInfo(info);
    return media;
}

PrintService::Result CupsPrintService::print(const QString& pdfPath, const QString& title,
                                             const std::vector<PageRange>& documents)
{
    Result result;
    const Connection http = connectToService();
    if (!http) {
        result.kind = Result::Kind::NotRunning;
        result.reason = QString::fromUtf8(cupsLastErrorString());
        return result;
    }

    QByteArray name;
    {
        const Destinations destinations(http.get());
        const cups_dest_t* dest = destinations.defaultDestination();
        if (!dest) {
            // No destinations at all ("not found") is no printer; another
            // error is the service failing to list them.
            const ipp_status_t listed = destinations.listed();
            const bool failed = destinations.count() == 0 &&
                                listed > IPP_STATUS_OK_EVENTS_COMPLETE &&
                                listed != IPP_STATUS_ERROR_NOT_FOUND;
            result.kind = failed ? Result::Kind::Failed : Result::Kind::NoPrinter;
            if (result.kind == Result::Kind::Failed)
                result.reason = lastError();
            return result;
        }
        name = dest->name;
    }
    result.printer = QString::fromUtf8(name);
    // A printer that does not accept jobs refuses the first one, with the
    // print service's reason.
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
