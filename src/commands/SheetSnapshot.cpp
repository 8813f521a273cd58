#include "SheetSnapshot.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// A text's length and width share one prefix: (length << 1) | wide. A prefix
// below 255 takes one byte; a longer one is 255 and then four bytes.
constexpr quint8 longPrefix = 255;

// Appends to a buffer that grows by doubling and is cut to size at the end.
class Writer
{
public:
    Writer(QByteArray& bytes, qsizetype expected) : m_bytes(bytes) { m_bytes.resize(expected); }

    // Cuts the buffer to what was written and frees the rest.
    void finish()
    {
        m_bytes.resize(m_used);
        m_bytes.squeeze();
    }

    template <typename T> void put(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(room(sizeof value), &value, sizeof value);
    }

    void putText(const QString& text)
    {
        const qsizetype length = text.size();
        const ushort* units = text.utf16();
        bool wide = false;
        for (qsizetype i = 0; i < length; ++i) {
            if (units[i] > 0xff) {
                wide = true;
                break;
            }
        }
        const quint64 prefix = (quint64(length) << 1) | quint64(wide);
        if (prefix < longPrefix) {
            put(quint8(prefix));
        } else {
            put(longPrefix);
            put(quint32(prefix));
        }
        if (wide) {
            std::memcpy(room(length * 2), units, size_t(length) * 2);
            return;
        }
        char* out = room(length);
        for (qsizetype i = 0; i < length; ++i)
            out[i] = char(units[i]);
    }

private:
    char* room(qsizetype count)
    {
        if (m_used + count > m_bytes.size())
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + count));
        char* at = m_bytes.data() + m_used;
        m_used += count;
        return at;
    }

    QByteArray& m_bytes;
    qsizetype m_used = 0;
};

class Reader
{
public:
    explicit Reader(const QByteArray& bytes) : m_data(bytes.constData()) {}

    template <typename T> T take()
    {
        T value;
        std::memcpy(&value, m_data, sizeof value);
        m_data += sizeof value;
        return value;
    }

    QString takeText()
    {
        quint64 prefix = take<quint8>();
        if (prefix == longPrefix)
            prefix = take<quint32>();
        const qsizetype length = qsizetype(prefix >> 1);
        if (prefix & 1) {
            QString text(length, Qt::Uninitialized);
            std::memcpy(text.data(), m_data, size_t(length) * 2);
            m_data += length * 2;
            return text;
        }
        const QString text = QString::fromLatin1(m_data, length);
        m_data += length;
        return text;
    }

private:
    const char* m_data;
};

using Kind = ScoreCell::Kind;

} // namespace

SheetSnapshot::SheetSnapshot(const GradeSheet& sheet)
{
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
    // Most cells are short numbers: start with room for that.
    Writer out(m_bytes, 16 + qsizetype(students) * 40 + qsizetype(assignments) * 24 +
                            qsizetype(students) * assignments * 4);
    out.put(qint32(students));
    out.put(qint32(assignments));
    out.putText(sheet.title());
    for (int s = 0; s < students; ++s) {
        out.putText(sheet.studentName(s));
        out.putText(sheet.studentAlias(s));
    }
    for (int a = 0; a < assignments; ++a) {
        out.putText(sheet.assignmentName(a));
        out.put(sheet.assignmentValue(a));
    }
    for (int a = 0; a < assignments; ++a) {
        for (int s = 0; s < students; ++s) {
            const ScoreCell& cell = sheet.score(a, s);
            out.put(quint8(cell.kind()));
            switch (cell.kind()) {
            case Kind::Empty:
                break;
            case Kind::Whole:
                out.put(cell.wholeValue());
                break;
            case Kind::Real:
                out.put(cell.realValue());
                break;
            case Kind::Text:
                out.putText(cell.textValue());
                break;
            }
        }
    }
    out.finish();
}

GradeSheet SheetSnapshot::restore() const
{
    GradeSheet sheet;
    if (m_bytes.isEmpty())
        return sheet;
    Reader in(m_bytes);
    const int students = in.take<qint32>();
    const int assignments = in.take<qint32>();
    sheet.resize(students, assignments);
    sheet.setTitle(in.takeText());
    for (int s = 0; s < students; ++s) {
        sheet.setStudentName(s, in.takeText());
        sheet.setStudentAlias(s, in.takeText());
    }
    for (int a = 0; a < assignments; ++a) {
        sheet.setAssignmentName(a, in.takeText());
        sheet.setAssignmentValue(a, in.take<qint16>());
    }
    for (int a = 0; a < assignments; ++a) {
        for (int s = 0; s < students; ++s) {
            switch (Kind(in.take<quint8>())) {
            case Kind::Empty:
                break;
            case Kind::Whole:
                sheet.setScore(a, s, ScoreCell::whole(in.take<qint16>()));
                break;
            case Kind::Real:
                sheet.setScore(a, s, ScoreCell::real(in.take<double>()));
                break;
            case Kind::Text:
                sheet.setScore(a, s, ScoreCell::text(in.takeText()));
                break;
            }
        }
    }
    return sheet;
}
