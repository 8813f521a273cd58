/*
 * Loads a whole CSV file into one buffer, a piece at a time. The limit is tested first against the
 * reported size and then against the bytes that really arrive, since the two can differ. Each
 * failure returns an empty optional and leaves its cause in *error.
 */
#include "CsvFile.h"

#include "ErrorText.h"
#include "RegularFile.h"

#include <QFile>

#include <algorithm>

namespace {

QString tooLarge()
{
    return QStringLiteral("the file is larger than %1 MiB, the most an import reads; split it "
                          "into smaller files")
        .arg(Csv::maxFileBytes >> 20);
}

} // namespace

namespace Csv {

std::optional<QByteArray> readFile(const QString& path, QString* error,
                                   const ProgressReport& progress)
{
    QFile file;
    if (!openRegularFile(file, path, error))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > maxFileBytes) {
        setError(error, tooLarge());
        return std::nullopt;
    }
    constexpr qint64 piece = qint64(1) << 20;
    QByteArray bytes;
    // Room for the file and for the last read, which finds its end.
    bytes.reserve(qsizetype(size + piece));
    for (;;) {
        // One byte past the limit is enough to know the file is too large.
        const qint64 wanted = std::min(piece, maxFileBytes + 1 - bytes.size());
        const qsizetype before = bytes.size();
        // The buffer grows by the full request before the read, then shrinks to what arrived: a
        // read of 300 bytes into a 1 MiB piece keeps 300.
        bytes.resize(before + qsizetype(wanted));
        const qint64 got = file.read(bytes.data() + before, wanted);
        if (got < 0) {
            setError(error, file.errorString());
            return std::nullopt;
        }
        bytes.resize(before + qsizetype(got));
        if (bytes.size() > maxFileBytes) {
            setError(error, tooLarge());
            return std::nullopt;
        }
        // A short read does not end the loop; only one that gets nothing does.
        if (got == 0)
            break;
        // Raising the total to the bytes read keeps progress from passing it when the file has
        // grown.
        if (progress && !progress(bytes.size(), std::max(size, qint64(bytes.size())))) {
            setError(error, QString());
            return std::nullopt;
        }
    }
    return bytes;
}

} // namespace Csv
