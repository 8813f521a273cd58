#include "CsvText.h"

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

bool holdsNothing(const Csv::Fields& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!fields.view(i).trimmed().isEmpty())
            return false;
    }
    return true;
}

// Blank to whichever delimiter is tried: only blanks and delimiters.
bool blankToAnyDelimiter(const Csv::Fields& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        for (const QChar c : fields.view(i)) {
            if (!c.isSpace() && c != u',' && c != u';')
                return false;
        }
    }
    return true;
}

// Reads one record after another from the text.
class RecordScanner
{
public:
    RecordScanner(QStringView text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The number of the record that next() reads next.
    int line() const { return m_line; }
    // The next record's fields; false when a quoted field runs to the end
    // of the text (its first line in *openedOn), or the record holds more
    // characters than a record can (*tooLong).
    bool next(Csv::Fields& fields, int* openedOn, bool* tooLong = nullptr);

private:
    // Where the characters that stand for themselves outside quotes end,
    // from `from` on: at a delimiter, a double quote or a line end.
    qsizetype plainRunEnd(qsizetype from) const;

    QStringView m_text;
    QChar m_delimiter;
    qsizetype m_pos = 0;
    int m_line = 1;
    QString m_characters;
    std::vector<quint32> m_ends;
};

qsizetype RecordScanner::plainRunEnd(qsizetype from) const
{
    const qsizetype n = m_text.size();
    while (from < n) {
        const QChar c = m_text[from];
        if (c == m_delimiter || c == u'"' || c == u'\r' || c == u'\n')
            break;
        ++from;
    }
    return from;
}

bool RecordScanner::next(Csv::Fields& fields, int* openedOn, bool* tooLong)
{
    // The record is read into buffers kept from record to record, then
    // copied at its size.
    m_characters.clear();
    m_ends.clear();
    bool quoted = false;    // inside double quotes
    bool wasQuoted = false; // the field began with a double quote
    bool fieldEmpty = true; // nothing of the field read yet
    const qsizetype n = m_text.size();
    const int line = m_line++;
    const auto endField = [&] {
        if (m_characters.size() > Csv::Fields::maxCharacters) {
            *openedOn = line;
            if (tooLong)
                *tooLong = true;
            return false;
        }
        m_ends.push_back(quint32(m_characters.size()));
        return true;
    };
    const auto endRecord = [&] {
        if (!endField())
            return false;
        fields = Csv::Fields(m_characters, m_ends);
        return true;
    };
    while (m_pos < n) {
        if (quoted) {
            const qsizetype quote = m_text.indexOf(u'"', m_pos);
            const qsizetype end = quote < 0 ? n : quote;
            m_characters.append(m_text.sliced(m_pos, end - m_pos));
            m_pos = end;
            if (quote < 0)
                break;
            ++m_pos;
            if (m_pos < n && m_text[m_pos] == u'"') {
                m_characters.append(u'"'); // a doubled double quote
                ++m_pos;
            } else {
                quoted = false;
            }
            continue;
        }
        const QChar c = m_text[m_pos];
        if (c == u'"' && fieldEmpty && !wasQuoted) {
            quoted = wasQuoted = true;
            ++m_pos;
        } else if (c == m_delimiter) {
            if (!endField())
                return false;
            wasQuoted = false;
            fieldEmpty = true;
            ++m_pos;
        } else if (c == u'\r' || c == u'\n') {
            ++m_pos;
            if (c == u'\r' && m_pos < n && m_text[m_pos] == u'\n')
                ++m_pos;
            return endRecord();
        } else {
            // Text after a closing quote, and a quote inside an unquoted
            // field, are kept as they stand, as spreadsheets read them.
            const qsizetype end = c == u'"' ? m_pos + 1 : plainRunEnd(m_pos);
            m_characters.append(m_text.sliced(m_pos, end - m_pos));
            fieldEmpty = false;
            m_pos = end;
        }
    }
    if (quoted) {
        *openedOn = line;
        return false;
    }
    return endRecord();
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

Fields::Fields(const QStringList& fields)
{
    for (const QString& field : fields) {
        m_characters += field;
        m_ends.push_back(quint32(m_characters.size()));
    }
}

QStringList Fields::toList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(view(i).toString());
    return list;
}

bool Fields::operator==(const QStringList& list) const
{
    if (list.size() != size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (view(i) != list[i])
            return false;
    }
    return true;
}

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
    static constexpr std::array<char16_t, 3> candidates = {u',', u';', u'\t'};
    QChar best = candidates[0];
    qsizetype bestCount = 0;
    for (const char16_t candidate : candidates) {
        RecordScanner scanner(text, candidate);
        Fields fields;
        int openedOn = 0;
        // A first record that runs to the end of the text counts as it
        // stands; parse() reports it.
        while (!scanner.atEnd() &&
               (!scanner.next(fields, &openedOn) || blankToAnyDelimiter(fields))) {
        }
        if (fields.size() > bestCount) {
            best = candidate;
            bestCount = fields.size();
        }
    }
    return best;
}

bool parse(QStringView text, QChar delimiter, std::vector<Record>& records, QString* error)
{
    std::vector<Record> read;
    RecordScanner scanner(text, delimiter);
    while (!scanner.atEnd()) {
        Record record;
        record.line = scanner.line();
        int openedOn = 0;
        bool tooLong = false;
        if (!scanner.next(record.fields, &openedOn, &tooLong)) {
            *error = tooLong ? QStringLiteral("line %1 holds more than %2 characters; expected "
                                              "one line per student")
                                   .arg(openedOn)
                                   .arg(Fields::maxCharacters)
                             : neverClosed(openedOn);
            return false;
        }
        if (!holdsNothing(record.fields))
            read.push_back(std::move(record));
    }
    records = std::move(read);
    return true;
}

bool readTable(QByteArray bytes, Table& table, QString* error)
{
    if (bytes.contains('\0')) {
        *error = notTextReason();
        return false;
    }
    Table read;
    const QString text = decode(bytes, &read.encoding);
    bytes = QByteArray(); // read as text now: not held while it is split
    read.delimiter = detectDelimiter(text);
    if (!parse(text, read.delimiter, read.records, error))
        return false;
    if (read.records.empty()) {
        *error = emptyReason();
        return false;
    }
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
    if (std::all_of(read.records.begin(), read.records.end(), [](const LaidOutRecord& record) {
            return holdsNothing(Fields(record.fields));
        })) {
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
