#include "CsvText.h"

#include "RecordText.h"

#include <QStringDecoder>

#include <array>

namespace {

const QByteArray byteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

bool holdsNothing(const QStringList& fields)
{
    for (const QString& field : fields) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

// Blank to whichever delimiter is tried: only blanks and delimiters.
bool blankToAnyDelimiter(const QStringList& fields)
{
    for (const QString& field : fields) {
        for (const QChar c : field) {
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
    // of the text (its first line in *openedOn).
    bool next(QStringList& fields, int* openedOn);

private:
    QStringView m_text;
    QChar m_delimiter;
    qsizetype m_pos = 0;
    int m_line = 1;
};

bool RecordScanner::next(QStringList& fields, int* openedOn)
{
    fields.clear();
    QString field;
    bool quoted = false;    // inside double quotes
    bool wasQuoted = false; // the field began with a double quote
    const qsizetype n = m_text.size();
    const int line = m_line++;
    while (m_pos < n) {
        const QChar c = m_text[m_pos];
        if (quoted) {
            ++m_pos;
            if (c != u'"') {
                field += c;
            } else if (m_pos < n && m_text[m_pos] == u'"') {
                field += c; // a doubled double quote
                ++m_pos;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == u'"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
            ++m_pos;
        } else if (c == m_delimiter) {
            fields.append(field);
            field.clear();
            wasQuoted = false;
            ++m_pos;
        } else if (c == u'\r' || c == u'\n') {
            ++m_pos;
            if (c == u'\r' && m_pos < n && m_text[m_pos] == u'\n')
                ++m_pos;
            fields.append(field);
            return true;
        } else {
            // Text after a closing quote, and a quote inside an unquoted
            // field, are kept as they stand, as spreadsheets read them.
            field += c;
            ++m_pos;
        }
    }
    if (quoted) {
        *openedOn = line;
        return false;
    }
    fields.append(field);
    return true;
}

QString neverClosed(int line)
{
    return QStringLiteral("the quoted field that starts on line %1 is never closed; expected "
                          "a double quote at its end")
        .arg(line);
}

bool isFormulaStart(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

} // namespace

namespace Csv {

QString decode(const QByteArray& bytes, Encoding* encoding)
{
    const QByteArrayView body =
        bytes.startsWith(byteOrderMark) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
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
        QStringList fields;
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
        if (!scanner.next(record.fields, &openedOn)) {
            *error = neverClosed(openedOn);
            return false;
        }
        if (!holdsNothing(record.fields))
            read.push_back(std::move(record));
    }
    records = std::move(read);
    return true;
}

bool readTable(const QByteArray& bytes, Table& table, QString* error)
{
    if (bytes.contains('\0')) {
        *error = QStringLiteral("this is not a CSV text file: it holds zero bytes (a binary "
                                "file, or text in UTF-16); expected text in UTF-8 or "
                                "Windows-1252 with one line per student");
        return false;
    }
    Table read;
    const QString text = decode(bytes, &read.encoding);
    read.delimiter = detectDelimiter(text);
    if (!parse(text, read.delimiter, read.records, error))
        return false;
    if (read.records.empty()) {
        *error = QStringLiteral("the file is empty; expected a head line naming the columns "
                                "(such as Student, Alias and the assignments) and one line "
                                "per student");
        return false;
    }
    table = std::move(read);
    return true;
}

QString guardFormula(const QString& text)
{
    if (!text.isEmpty() && isFormulaStart(text[0]))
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
    const bool needsQuotes = field.contains(delimiter) || field.contains(u'"') ||
                             field.contains(u'\r') || field.contains(u'\n');
    if (!needsQuotes)
        return field;
    QString quoted = field;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray encode(const std::vector<QStringList>& rows, QChar delimiter)
{
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += delimiter;
            text += quoteField(row[i], delimiter);
        }
        text += QStringLiteral("\r\n");
    }
    return byteOrderMark + text.toUtf8();
}

} // namespace Csv
