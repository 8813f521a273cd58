#pragma once

#include "ProgressReport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace Csv {

enum class Encoding { Utf8, Windows1252 };

// The text of a value's bytes in the file's encoding. UTF-8 keeps a leading
// U+FEFF as a character: the file's own byte-order mark is taken off before.
QString valueText(QByteArrayView bytes, Encoding encoding);

// A table read from a file, kept small: the values of all its fields back to
// back in the file's own encoding (with the quotes and doubled quotes taken
// off), and where each ends. A field's text is decoded when it is asked for.
// Records that hold nothing are left out; every record keeps its number in
// the file (the head line is 1, and an empty record counts too, as a
// spreadsheet numbers its rows).
class Table
{
public:
    QChar delimiter = u',';
    Encoding encoding = Encoding::Utf8;

    qsizetype size() const { return qsizetype(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }
    int line(qsizetype record) const { return m_records[size_t(record)].line; }
    qsizetype fieldCount(qsizetype record) const { return m_records[size_t(record)].fields; }
    // The field's text; the empty text past the record's last field.
    QString field(qsizetype record, qsizetype column) const;
    QStringList fields(qsizetype record) const;
    // Whether the field holds only blanks (or nothing, or is past the last).
    bool isBlank(qsizetype record, qsizetype column) const;
    // The field's value as the file's bytes, in its encoding; empty past the
    // record's last field.
    QByteArrayView bytes(qsizetype record, qsizetype column) const
    {
        return value(m_records[size_t(record)], column);
    }

private:
    friend bool readTable(QByteArray bytes, Table& table, QString* error,
                          const ProgressReport& progress);

    struct Span
    {
        int line = 0;
        quint32 text = 0;   // where its values start in m_text
        quint32 ends = 0;   // its first entry in m_shortEnds, or m_wideEnds when wide
        quint32 fields = 0; // how many fields it has
        bool wide = false;  // its values take 64 KiB or more
    };

    QByteArrayView value(const Span& record, qsizetype column) const;
    // Appends a record whose values already stand at the end of m_text,
    // from `text` on.
    void addRecord(int line, qsizetype text, const std::vector<qsizetype>& ends);

    QByteArray m_text;
    std::vector<Span> m_records;
    // Where each field's value ends, from the start of its record's values:
    // two bytes a field for the records under 64 KiB, four for the others.
    std::vector<quint16> m_shortEnds;
    std::vector<quint32> m_wideEnds;
};

// The bytes of a CSV file as a table: UTF-8 (a byte-order mark is skipped),
// or Windows-1252 when the bytes are not valid UTF-8; the delimiter (comma,
// semicolon or tab) is the one that splits the first record that holds
// anything into the most fields. The bytes are taken over and the table is
// made in their room, so reading never holds the file twice. False with
// *error saying what was expected for bytes that are not comma-separated
// text: bytes holding a zero byte (a binary file, or text in UTF-16), a file
// that holds nothing, a quoted field that is never closed. `progress` is told
// how many of the bytes are read; when it asks to stop, readTable returns
// false with an empty *error.
bool readTable(QByteArray bytes, Table& table, QString* error, const ProgressReport& progress = {});

} // namespace Csv
