#pragma once

#include "CsvTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <vector>

// The record grammar of comma-separated text, on the file's bytes: the
// delimiter, double quotes and line ends are ASCII in UTF-8 and in
// Windows-1252 alike, so the records are found before any text is decoded.
// A field that starts with a double quote runs to its closing quote (a
// doubled quote stands for one); text after the closing quote, and a quote
// inside an unquoted field, are kept as they stand, as spreadsheets read
// them. A record ends at CR LF, LF or a lone CR outside quotes.
namespace Csv {

// Where the values go: back into the bytes being read (each value moves to
// the front, right after the one before it, and never needs more room than
// the bytes it came from), or onto the end of a buffer of their own.
class InPlaceValues
{
public:
    explicit InPlaceValues(char* data) : m_data(data) {}
    void put(char c) { m_data[m_size++] = c; }
    qsizetype size() const { return m_size; }
    void truncate(qsizetype size) { m_size = size; }

private:
    char* m_data;
    qsizetype m_size = 0;
};

class AppendedValues
{
public:
    void put(char c) { m_bytes.append(c); }
    qsizetype size() const { return m_bytes.size(); }
    void truncate(qsizetype size) { m_bytes.truncate(size); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

template <typename Values> class Scanner
{
public:
    Scanner(const char* data, qsizetype size, qsizetype start, char delimiter, Values& values)
        : m_data(data), m_size(size), m_pos(start), m_delimiter(delimiter), m_values(values)
    {
    }

    bool atEnd() const { return m_pos >= m_size; }
    // How far the bytes are read.
    qsizetype position() const { return m_pos; }
    // The number of the record that next() reads next: every record counts
    // one, however many line breaks its quoted fields hold.
    int line() const { return m_line; }

    // Reads the next record: its values go to the values, and where each
    // field's value ends there goes to `ends`. False when a quoted field runs
    // to the end of the bytes (its record's number in *openedOn); `ends` then
    // holds the fields before it.
    bool next(std::vector<qsizetype>& ends, int* openedOn)
    {
        ends.clear();
        const int line = m_line++;
        qsizetype fieldStart = m_values.size();
        bool quoted = false;    // inside double quotes
        bool wasQuoted = false; // the field began with a double quote
        while (m_pos < m_size) {
            const char c = m_data[m_pos++];
            if (quoted) {
                if (c != '"') {
                    m_values.put(c);
                } else if (m_pos < m_size && m_data[m_pos] == '"') {
                    m_values.put(c); // a doubled double quote
                    ++m_pos;
                } else {
                    quoted = false;
                }
            } else if (c == '"' && m_values.size() == fieldStart && !wasQuoted) {
                quoted = wasQuoted = true;
            } else if (c == m_delimiter) {
                ends.push_back(m_values.size());
                fieldStart = m_values.size();
                wasQuoted = false;
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && m_pos < m_size && m_data[m_pos] == '\n')
                    ++m_pos;
                ends.push_back(m_values.size());
                return true;
            } else {
                m_values.put(c);
            }
        }
        if (quoted) {
            *openedOn = line;
            return false;
        }
        ends.push_back(m_values.size());
        return true;
    }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos;
    char m_delimiter;
    Values& m_values;
    int m_line = 1;
};

// Whether the values of a record are nothing but blanks, as text in the
// encoding (such a record is left out).
bool holdsNothing(QByteArrayView values, Encoding encoding);

} // namespace Csv
