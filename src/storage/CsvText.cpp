#include "CsvText.h"

#include "CsvScanner.h"
#include "NumberText.h"
#include "RecordText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace {

const QByteArray bomBytes = QByteArrayLiteral("\xEF\xBB\xBF");

bool allFieldsBlank(const QStringList& fields)
{
    for (const QString& field : fields) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

// Takes the values of a record to see whether it is blank to whichever
// delimiter is tried: only blanks, commas and semicolons. Nothing else of
// them is kept, so that even a first record that runs through the whole file
// is looked at without a copy.
class DelimiterProbe
{
public:
    explicit DelimiterProbe(Csv::Encoding encoding) : m_encoding(encoding) {}

    void put(char c)
    {
        ++m_size;
        if (!m_blank)
            return;
        if (uchar(c) >= 0x80)
            m_other.append(c); // a blank only if it decodes to one
        else if (c != ' ' && (c < '\t' || c > '\r') && c != ',' && c != ';')
            m_blank = false;
    }
    qsizetype size() const { return m_size; }
    void truncate(qsizetype size) { m_size = size; }

    void startRecord()
    {
        m_size = 0;
        m_blank = true;
        m_other.clear();
    }
    bool recordIsBlank() const
    {
        return m_blank && Csv::valueText(m_other, m_encoding).trimmed().isEmpty();
    }

private:
    Csv::Encoding m_encoding;
    qsizetype m_size = 0;
    bool m_blank = true;
    QByteArray m_other;
};

// Comma, semicolon or tab for the bytes of a file (after its byte-order
// mark), as detectDelimiter() chooses.
char detectDelimiterIn(QByteArrayView bytes, Csv::Encoding encoding)
{
    static constexpr std::array<char, 3> candidates = {',', ';', '\t'};
    char best = candidates[0];
    size_t bestCount = 0;
    std::vector<qsizetype> ends;
    for (const char candidate : candidates) {
        DelimiterProbe probe(encoding);
        Csv::Scanner scanner(bytes.data(), bytes.size(), 0, candidate, probe);
        ends.clear();
        // A first record that runs to the end of the text counts as it
        // stands; parse() reports it.
        while (!scanner.atEnd()) {
            probe.startRecord();
            int openedOn = 0;
            if (!scanner.next(ends, &openedOn) || !probe.recordIsBlank())
                break;
        }
        if (ends.size() > bestCount) {
            best = candidate;
            bestCount = ends.size();
        }
    }
    return best;
}

// Whether the bytes are valid UTF-8, decoded piece by piece (each piece cut
// after an ASCII byte, so that no character is split) into a small buffer.
bool isValidUtf8(QByteArrayView bytes)
{
    constexpr qsizetype piece = 1 << 16;
    std::vector<QChar> buffer(size_t(piece) + 1);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = std::min(pos + piece, bytes.size());
        if (end < bytes.size()) {
            qsizetype cut = end;
            while (cut > pos && uchar(bytes[cut - 1]) >= 0x80)
                --cut;
            if (cut > pos)
                end = cut;
        }
        utf8.appendToBuffer(buffer.data(), bytes.sliced(pos, end - pos));
        if (utf8.hasError())
            return false;
        pos = end;
    }
    return true;
}

QString neverClosed(int line)
{
    return QStringLiteral("the quoted field that starts on line %1 is never closed; expected "
                          "a double quote at its end")
        .arg(line);
}

bool needsQuotes(QStringView field, QChar delimiter)
{
    for (const QChar c : field) {
        if (c == delimiter || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

bool isFormulaStart(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

QString notTextReason()
{
    return QStringLiteral("this is not a CSV text file: it holds zero bytes (a binary file, or "
                          "text in UTF-16); expected text in UTF-8 or Windows-1252 with one line "
                          "per student");
}

QString emptyReason()
{
    return QStringLiteral("the file is empty; expected a head line naming the columns (such as "
                          "Student, Alias and the assignments) and one line per student");
}

// Where the field that starts at `pos` ends: a field that starts with a
// double quote runs to its closing quote (a doubled one does not close it)
// and then, as every field does, to the next delimiter, line end or the end
// of the text. False when the quote is never closed.
bool findFieldEnd(QStringView text, qsizetype pos, QChar delimiter, qsizetype* end)
{
    const qsizetype n = text.size();
    if (pos < n && text[pos] == u'"') {
        for (++pos;; ++pos) {
            if (pos >= n)
                return false;
            if (text[pos] != u'"')
                continue;
            if (pos + 1 < n && text[pos + 1] == u'"')
                ++pos;
            else
                break;
        }
        ++pos;
    }
    while (pos < n && text[pos] != delimiter && text[pos] != u'\r' && text[pos] != u'\n')
        ++pos;
    *end = pos;
    return true;
}

// The value of a field from its text as the file has it: a quoted field
// without its quotes and with its doubled quotes single, followed by
// whatever stands after the closing quote; any other field as it stands.
QString fieldValue(QStringView raw)
{
    if (!raw.startsWith(u'"'))
        return raw.toString();
    QString value;
    qsizetype i = 1;
    for (; i < raw.size(); ++i) {
        if (raw[i] == u'"') {
            if (i + 1 >= raw.size() || raw[i + 1] != u'"')
                break;
            ++i;
        }
        value += raw[i];
    }
    value += raw.sliced(std::min(i + 1, raw.size()));
    return value;
}

bool layOutRecords(QStringView text, QChar delimiter, std::vector<Csv::LaidOutRecord>& records,
                   QString* error)
{
    const qsizetype n = text.size();
    qsizetype pos = 0;
    for (int line = 1; pos < n; ++line) {
        Csv::LaidOutRecord record;
        record.line = line;
        for (;;) {
            qsizetype end = 0;
            if (!findFieldEnd(text, pos, delimiter, &end)) {
                *error = neverClosed(line);
                return false;
            }
            record.fields.append(fieldValue(text.sliced(pos, end - pos)));
            record.spans.push_back({pos, end});
            pos = end;
            if (pos >= n || text[pos] != delimiter)
                break;
            ++pos;
        }
        if (pos < n)
            pos += text[pos] == u'\r' && pos + 1 < n && text[pos + 1] == u'\n' ? 2 : 1;
        records.push_back(std::move(record));
    }
    return true;
}

// Turns the places in the decoded text into places in the file's bytes,
// which start `offset` bytes in (after a byte-order mark). Windows-1252 has
// one byte per character; UTF-8 is walked once, since the places only grow.
void placeInBytes(QStringView text, qsizetype offset, Csv::Encoding encoding,
                  std::vector<Csv::LaidOutRecord>& records)
{
    qsizetype pos = 0;
    qsizetype bytes = offset;
    auto place = [&](qsizetype& at) {
        if (encoding == Csv::Encoding::Windows1252) {
            at += offset;
            return;
        }
        for (; pos < at; ++pos) {
            const char16_t c = text[pos].unicode();
            if (QChar::isHighSurrogate(c)) {
                bytes += 4; // with the low surrogate that follows
                ++pos;
            } else {
                bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
            }
        }
        at = bytes;
    };
    for (Csv::LaidOutRecord& record : records) {
        for (Csv::FieldSpan& span : record.spans) {
            place(span.begin);
            place(span.end);
        }
    }
}

} // namespace

namespace Csv {

QString decode(const QByteArray& bytes, Encoding* encoding)
{
    const QByteArrayView body =
        bytes.startsWith(bomBytes) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    // The mark was taken off above; another one is a character of the text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        if (encoding)
            *encoding = Encoding::Utf8;
        return text;
    }
    if (encoding)
        *encoding = Encoding::Windows1252;
    return RecordText::decode(body);
}

QChar detectDelimiter(QStringView text)
{
    return QChar(QLatin1Char(detectDelimiterIn(text.toUtf8(), Encoding::Utf8)));
}

bool parse(QStringView text, QChar delimiter, std::vector<Record>& records, QString* error)
{
    QByteArray bytes = text.toUtf8();
    InPlaceValues values(bytes.data());
    Scanner scanner(bytes.constData(), bytes.size(), 0, char(delimiter.unicode()), values);
    std::vector<Record> read;
    std::vector<qsizetype> ends;
    while (!scanner.atEnd()) {
        Record record;
        record.line = scanner.line();
        const qsizetype start = values.size();
        int openedOn = 0;
        if (!scanner.next(ends, &openedOn)) {
            *error = neverClosed(openedOn);
            return false;
        }
        qsizetype begin = start;
        for (const qsizetype end : ends) {
            record.fields.append(
                valueText(QByteArrayView(bytes).sliced(begin, end - begin), Encoding::Utf8));
            begin = end;
        }
        values.truncate(start);
        if (!allFieldsBlank(record.fields))
            read.push_back(std::move(record));
    }
    records = std::move(read);
    return true;
}

bool readTable(QByteArray bytes, Table& table, QString* error, const ProgressReport& progress)
{
    if (bytes.contains('\0')) {
        *error = notTextReason();
        return false;
    }
    Table read;
    const qsizetype start = bytes.startsWith(bomBytes) ? bomBytes.size() : 0;
    const QByteArrayView body = QByteArrayView(bytes).sliced(start);
    read.encoding = isValidUtf8(body) ? Encoding::Utf8 : Encoding::Windows1252;
    const char delimiter = detectDelimiterIn(body, read.encoding);
    read.delimiter = QChar(QLatin1Char(delimiter));
    // Every field but the last of a record ends at a delimiter, the last at a
    // line end or the end: room for that many ends, so the list never grows
    // into twice its size.
    qsizetype separators = 1;
    for (const char c : body)
        separators += c == delimiter || c == '\n' || c == '\r';
    read.m_shortEnds.reserve(size_t(separators));

    // The values move to the front of the file's own bytes as they are read.
    char* data = bytes.data();
    InPlaceValues values(data);
    Scanner scanner(data, bytes.size(), start, delimiter, values);
    std::vector<qsizetype> ends;
    constexpr qsizetype reportEvery = qsizetype(1) << 20;
    qsizetype nextReport = reportEvery;
    while (!scanner.atEnd()) {
        const int line = scanner.line();
        const qsizetype text = values.size();
        int openedOn = 0;
        if (!scanner.next(ends, &openedOn)) {
            *error = neverClosed(openedOn);
            return false;
        }
        if (holdsNothing(QByteArrayView(data + text, values.size() - text), read.encoding))
            values.truncate(text);
        else
            read.addRecord(line, text, ends);
        if (progress && scanner.position() >= nextReport) {
            nextReport = scanner.position() + reportEvery;
            if (!progress(scanner.position(), bytes.size())) {
                error->clear();
                return false;
            }
        }
    }
    if (read.isEmpty()) {
        *error = emptyReason();
        return false;
    }
    bytes.truncate(values.size());
    bytes.squeeze();
    read.m_text = std::move(bytes);
    table = std::move(read);
    return true;
}

bool needsFormulaGuard(QStringView text)
{
    return !text.isEmpty() && isFormulaStart(text.front());
}

QString guardFormula(const QString& text)
{
    if (needsFormulaGuard(text))
        return QLatin1Char('\'') + text;
    return text;
}

QString unguardFormula(const QString& text, bool* guarded)
{
    const bool hasGuard = text.size() >= 2 && text[0] == u'\'' && isFormulaStart(text[1]);
    if (guarded)
        *guarded = hasGuard;
    return hasGuard ? text.mid(1) : text;
}

QString quoteField(const QString& field, QChar delimiter)
{
    if (!needsQuotes(field, delimiter))
        return field;
    QString quoted = field;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void LineWriter::grow(qsizetype count)
{
    m_buffer.resize(std::max(m_buffer.size() * 2, size_t(m_used + count) + 4096));
}

void LineWriter::append(const char* bytes, qsizetype count)
{
    std::copy(bytes, bytes + count, room(count));
}

// The text in UTF-8.
void LineWriter::append(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    append(bytes.constData(), bytes.size());
}

void LineWriter::separate()
{
    if (m_lineStarted) {
        if (m_delimiter.unicode() < 0x80)
            *room(1) = char(m_delimiter.unicode());
        else
            append(QStringView(&m_delimiter, 1));
    }
    m_lineStarted = true;
}

void LineWriter::add(QStringView field)
{
    separate();
    // Most fields are plain ASCII with nothing to quote: copied as they go.
    const qsizetype at = m_used;
    char* out = room(field.size());
    for (const QChar c : field) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u == m_delimiter || u == u'"' || u == u'\r' || u == u'\n') {
            m_used = at;
            addQuotedOrWide(field);
            return;
        }
        *out++ = char(u);
    }
}

void LineWriter::addQuotedOrWide(QStringView field)
{
    if (!needsQuotes(field, m_delimiter)) {
        append(field);
        return;
    }
    *room(1) = '"';
    for (qsizetype quote; (quote = field.indexOf(u'"')) >= 0; field = field.sliced(quote + 1)) {
        append(field.first(quote + 1));
        *room(1) = '"'; // doubled
    }
    append(field);
    *room(1) = '"';
}

void LineWriter::addText(QStringView text)
{
    if (!needsFormulaGuard(text)) {
        add(text);
        return;
    }
    add(guardFormula(text.toString()));
}

void LineWriter::add(qint64 number)
{
    separate();
    char digits[24];
    append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr - digits);
}

void LineWriter::addNumber(double value, bool decimalComma)
{
    char text[numberTextCapacity];
    const int length = writeNumberText(value, text);
    if (decimalComma)
        std::replace(text, text + length, '.', ',');
    // A decimal comma beside a comma delimiter is quoted, as any field is.
    if (std::find(text, text + length, m_delimiter.unicode()) != text + length) {
        add(QString::fromLatin1(text, length));
        return;
    }
    separate();
    append(text, length);
}

void LineWriter::endLine()
{
    append("\r\n", 2);
    m_lineStarted = false;
}

QByteArray byteOrderMark()
{
    return bomBytes;
}

QByteArray encode(const std::vector<QStringList>& rows, QChar delimiter)
{
    LineWriter out(delimiter);
    for (const QStringList& row : rows) {
        for (const QString& field : row)
            out.add(field);
        out.endLine();
    }
    return bomBytes + out.written().toByteArray();
}

bool readLayout(const QByteArray& bytes, Layout& layout, QString* error)
{
    if (bytes.contains('\0')) {
        *error = notTextReason();
        return false;
    }
    Layout read;
    const QString text = decode(bytes, &read.encoding);
    read.delimiter = detectDelimiter(text);
    if (!layOutRecords(text, read.delimiter, read.records, error))
        return false;
    if (std::all_of(read.records.begin(), read.records.end(),
                    [](const LaidOutRecord& record) { return allFieldsBlank(record.fields); })) {
        *error = emptyReason();
        return false;
    }
    placeInBytes(text, bytes.startsWith(bomBytes) ? bomBytes.size() : 0, read.encoding,
                 read.records);
    layout = std::move(read);
    return true;
}

bool encodeText(const QString& text, Encoding encoding, QByteArray* bytes)
{
    if (encoding == Encoding::Utf8) {
        *bytes = text.toUtf8();
        return true;
    }
    QStringEncoder windows1252("windows-1252");
    QByteArray encoded = windows1252.encode(text);
    if (windows1252.hasError())
        return false;
    *bytes = std::move(encoded);
    return true;
}

} // namespace Csv
