#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class ScoreCell;

// Writes 128-byte records to a device: each write is one whole record, its
// value at the start and zero bytes after it. Texts are converted to
// Windows-1252; a text that does not fit its record, or holds a character
// the code page lacks (see RecordText), is refused and nothing of it is written, so no value
// ever spills into the next record.
//
// Records are gathered in a buffer and handed to the device in large
// pieces; finish() hands over the rest. After the first failure every
// further write is refused, and describeProblem() tells what went wrong.
class RecordWriter
{
public:
    enum class Problem { None, TooLong, NotInCodePage, DeviceFailed };

    explicit RecordWriter(QIODevice& device);

    bool writeText(const QString& text);
    bool writeInt16(qint16 value);
    bool writeTaggedWhole(qint16 value);
    bool writeTaggedSingle(float value);
    bool writeTaggedText(const QString& text);
    bool writeCell(const ScoreCell& cell);

    // Hands the buffered records to the device.
    bool finish();

    Problem problem() const { return m_problem; }
    // A sentence naming `field` (e.g. "the name of student 3") and what is
    // wrong with it; for a device failure, the device's own error.
    QString describeProblem(const QString& field) const;

private:
    char* newRecord();
    bool encodeText(const QString& text, int maxBytes, QByteArray& bytes);
    bool writeTextAt(int offset, const QString& text, int maxBytes, quint16 code);
    bool flushIfFull();

    QIODevice& m_device;
    QByteArray m_buffer;
    QByteArray m_textBytes;
    Problem m_problem = Problem::None;
    int m_limit = 0;        // the byte limit of the text that did not fit
    QString m_badCharacter; // the character the code page lacks
};
