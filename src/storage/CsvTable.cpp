/*
 * Stores records as packed bytes plus field ends, and turns them back into text on request.
 * addRecord notes each end relative to its record's start, value() rebuilds a byte view from two
 * neighbouring ends, and the field accessors decode or test that view. Record indexes are not
 * checked, so callers must keep them below size().
 */
#include "CsvTable.h"

#include "CsvScanner.h"
#include "RecordText.h"

#include <QStringDecoder>

namespace {

const QByteArrayView byteOrderMark = "\xEF\xBB\xBF";

bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Only blanks: what QString::trimmed() would make empty.
bool onlyBlanks(QByteArrayView bytes, Csv::Encoding encoding)
{
    // A visible ASCII character settles the answer at once, and pure ASCII blanks need no
    // decoding. Only blanks mixed with bytes from 0x80 up are decoded, such as a no-break space,
    // C2 A0 in UTF-8.
    bool ascii = true;
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            ascii = false;
        else if (!isAsciiBlank(c))
            return false;
    }
    return ascii || Csv::valueText(bytes, encoding).trimmed().isEmpty();
}

} // namespace

namespace Csv {

QString valueText(QByteArrayView bytes, Encoding encoding)
{
    if (encoding == Encoding::Windows1252)
        return RecordText::decode(bytes);
    if (!bytes.startsWith(byteOrderMark))
        return QString::fromUtf8(bytes);
    // QString::fromUtf8 would drop it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

QByteArrayView Table::value(const Span& record, qsizetype column) const
{
    if (column < 0 || column >= qsizetype(record.fields))
        return {};
    auto end = [&](qsizetype c) -> qsizetype {
        return record.wide ? m_wideEnds[record.ends + size_t(c)]
                           : m_shortEnds[record.ends + size_t(c)];
    };
    // A field begins where the one before it ended: with ends 3, 5 and 9, column 1 covers bytes 3
    // and 4 of the record.
    const qsizetype begin = column == 0 ? 0 : end(column - 1);
    return QByteArrayView(m_text.constData() + record.text + begin, end(column) - begin);
}

QString Table::field(qsizetype record, qsizetype column) const
{
    return valueText(value(m_records[size_t(record)], column), encoding);
}

QStringList Table::fields(qsizetype record) const
{
    const Span& held = m_records[size_t(record)];
    QStringList result;
    result.reserve(held.fields);
    for (qsizetype c = 0; c < qsizetype(held.fields); ++c)
        result.append(valueText(value(held, c), encoding));
    return result;
}

bool Table::isBlank(qsizetype record, qsizetype column) const
{
    return onlyBlanks(value(m_records[size_t(record)], column), encoding);
}

void Table::addRecord(int line, qsizetype text, const std::vector<qsizetype>& ends)
{
    Span record;
    record.line = line;
    record.text = quint32(text);
    record.fields = quint32(ends.size());
    // Ends never decrease, so the last one decides for the whole record: 65535 still fits two
    // bytes, 65536 makes it wide.
    record.wide = !ends.empty() && ends.back() - text > 0xFFFF;
    if (record.wide) {
        record.ends = quint32(m_wideEnds.size());
        for (const qsizetype end : ends)
            m_wideEnds.push_back(quint32(end - text));
    } else {
        // The start index is taken before the ends are pushed. They come as positions in the whole
        // text, so with `text` at 100 an end of 103 is stored as 3.
        record.ends = quint32(m_shortEnds.size());
        for (const qsizetype end : ends)
            m_shortEnds.push_back(quint16(end - text));
    }
    m_records.push_back(record);
}

bool holdsNothing(QByteArrayView values, Encoding encoding)
{
    return onlyBlanks(values, encoding);
}
} // namespace Csv
