#pragma once

#include "CsvTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Comma-separated text as spreadsheets and school systems exchange it
// (RFC 4180): fields split by a delimiter, a field in double quotes may hold
// the delimiter, line breaks and doubled double quotes, and records end with
// CR LF, LF or CR.
namespace Csv {

// One record of the text and its number: the head line is line 1, and every
// record counts, an empty one too, as a spreadsheet numbers its rows.
struct Record
{
    int line = 0;
    QStringList fields;
};

// The text of a file's bytes: UTF-8 (a byte-order mark is skipped), or
// Windows-1252 when the bytes are not valid UTF-8.
QString decode(const QByteArray& bytes, Encoding* encoding = nullptr);

// Comma, semicolon or tab: the one that splits the first record that holds
// anything into the most fields; comma, then semicolon, then tab on a tie.
QChar detectDelimiter(QStringView text);

// Splits the text into records. A record that holds nothing (an empty line,
// or only delimiters and blanks) is left out. False with *error saying what
// was expected when a quoted field is never closed.
bool parse(QStringView text, QChar delimiter, std::vector<Record>& records, QString* error);

// A text that a spreadsheet would run as a formula (it starts with "=",
// "+", "-", "@", a tab or CR) gets a leading "'"; any other text is kept.
QString guardFormula(const QString& text);
bool needsFormulaGuard(QStringView text);
// The text without the "'" that guardFormula put in front; *guarded says
// whether there was one.
QString unguardFormula(const QString& text, bool* guarded = nullptr);

// The field as it is written: in double quotes, its double quotes doubled,
// when it holds the delimiter, a double quote, CR or LF; as it is otherwise.
QString quoteField(const QString& field, QChar delimiter);

// Writes lines of fields as a file's bytes: UTF-8, each field quoted as
// quoteField quotes it, each line ended by CR LF. The fields go straight
// into the bytes, so a large table is never held as texts: the caller takes
// what is written away as it grows.
class LineWriter
{
public:
    explicit LineWriter(QChar delimiter) : m_delimiter(delimiter) {}

    void add(QStringView field);
    // A text field (a name, an alias, a text cell), with its formula guard.
    void addText(QStringView text);
    void add(qint64 number); // its digits
    // A number's text (numberText), with a decimal comma when asked.
    void addNumber(double value, bool decimalComma);
    void endLine();

    QByteArrayView written() const { return {m_buffer.data(), m_used}; }
    void clear() { m_used = 0; }

private:
    void separate();
    void addQuotedOrWide(QStringView field);
    void append(QStringView text);
    void append(const char* bytes, qsizetype count);
    // Room for `count` more bytes, counted as written.
    char* room(qsizetype count)
    {
        if (m_used + count > qsizetype(m_buffer.size()))
            grow(count);
        char* at = m_buffer.data() + m_used;
        m_used += count;
        return at;
    }
    void grow(qsizetype count);

    QChar m_delimiter;
    bool m_lineStarted = false;
    std::vector<char> m_buffer;
    qsizetype m_used = 0;
};

// The UTF-8 byte-order mark that the files written begin with.
QByteArray byteOrderMark();

// The rows as a file: UTF-8 with a byte-order mark, fields quoted as
// needed, each row ended by CR LF.
QByteArray encode(const std::vector<QStringList>& rows, QChar delimiter);

// Where a field lies in the file: its bytes [begin, end), quotes included.
struct FieldSpan
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

// One record as parse() reads it, with where each of its fields lies.
struct LaidOutRecord
{
    int line = 0;
    QStringList fields;
    std::vector<FieldSpan> spans; // one per field
};

// A file as a writer that changes some of its fields sees it: read as
// readTable reads it, with every record kept (an empty one too) and the
// place of every field, so that all the other bytes can stay as they are.
struct Layout
{
    QChar delimiter = u',';
    Encoding encoding = Encoding::Utf8;
    std::vector<LaidOutRecord> records;
};

// Reads the file as readTable does, refusing what it refuses with the same
// reasons, and keeps where each field lies.
bool readLayout(const QByteArray& bytes, Layout& layout, QString* error);

// The text in the encoding, or false when the encoding cannot hold one of
// its characters (Windows-1252 lacks most of Unicode).
bool encodeText(const QString& text, Encoding encoding, QByteArray* bytes);

} // namespace Csv
