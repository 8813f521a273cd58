#pragma once

#include <QStringView>
#include <QtGlobal>

#include <functional>
#include <string>
#include <vector>

// Writes one JSON document piece by piece, in the indented layout qlytool
// has always printed (four blanks per level, "key": value, an empty list as
// "[" and "]" on two lines, a final newline), handing the text on in large
// pieces so that a big document never has to exist in memory as a whole.
//
// The caller writes an object's keys in the order they are to appear:
// qlytool's documents keep their keys sorted.
class JsonWriter
{
public:
    // Takes each finished piece of text; false when it could not be written.
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    explicit JsonWriter(Sink sink);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    // The key of the next value inside an object.
    void key(QStringView name);

    void value(int number);
    void value(double number); // infinities and NaN are written as null
    void value(QStringView text);
    void nullValue();

    // Ends the document and hands on what is left; false when the sink
    // refused a piece (nothing more is handed on after that).
    bool finish();

private:
    void beforeValue();
    void openContainer(char bracket);
    void closeContainer(char bracket);
    void writeEscaped(QStringView text);
    void flushIfFull();

    Sink m_sink;
    std::string m_buffer;
    std::vector<bool> m_hasEntries; // one per open container
    bool m_afterKey = false;
    bool m_failed = false;
};
