/*
 * Packs a grade sheet into a compact run of bytes and reads it back. The writer appends values to
 * a buffer that it grows as needed and trims at the end; the reader walks the bytes and remembers
 * its first failure, so callers can take several values and check once. writeCompactSheet() and
 * readCompactSheet() must agree on the order and width of every value, because nothing in the
 * bytes names the fields.
 */
#include "CompactSheet.h"

#include "ErrorText.h"

#include <algorithm>

namespace {

// A text's length and width share one prefix: (length << 1) | wide. A prefix
// below 255 takes one byte; a longer one is 255 and then four bytes.
constexpr quint8 longPrefix = 255;

using Kind = ScoreCell::Kind;

} // namespace

// The buffer is sized up front and filled from m_used on, so its size says nothing about the data
// until finish() cuts it.
CompactWriter::CompactWriter(QByteArray& bytes, qsizetype expected) : m_bytes(bytes)
{
    m_bytes.resize(expected);
}

void CompactWriter::finish()
{
    m_bytes.resize(m_used);
    m_bytes.squeeze();
}

// Reserves `count` bytes and returns where they start. The pointer holds only until the next call,
// which may reallocate the buffer. Growth at least doubles the size, so many small values cause
// few reallocations.
char* CompactWriter::room(qsizetype count)
{
    if (m_used + count > m_bytes.size())
        m_bytes.resize(std::max(m_bytes.size() * 2, m_used + count));
    char* at = m_bytes.data() + m_used;
    m_used += count;
    return at;
}

// Text whose units all fit in a byte is stored as Latin-1, any other as raw UTF-16 units in the
// machine's byte order. Three narrow characters get the prefix 6, three wide ones 7. At 127
// characters narrow text still has a one-byte prefix (254), but wide text reaches 255, the mark of
// the long form, and takes five bytes.
void CompactWriter::putText(const QString& text)
{
    const qsizetype length = text.size();
    const ushort* units = text.utf16();
    const bool wide = std::any_of(units, units + length, [](ushort unit) { return unit > 0xff; });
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

void CompactWriter::putBytes(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
}

// Every bounds check for texts and byte runs is made here. The count is compared with what
// remains, not added to the position, so a huge count cannot overflow. After a failure nothing
// more is handed out.
const char* CompactReader::consume(qsizetype count)
{
    if (failed())
        return nullptr;
    if (count < 0 || count > remaining()) {
        fail(QStringLiteral("it ends in the middle of a value"));
        return nullptr;
    }
    const char* at = m_bytes.data() + m_at;
    m_at += count;
    return at;
}

void CompactReader::fail(const QString& reason)
{
    // The first reason is kept, as later ones would only be consequences of it.
    if (!failed())
        m_reason = reason;
}

QString CompactReader::takeText()
{
    quint64 prefix = take<quint8>();
    if (prefix == longPrefix)
        prefix = take<quint32>();
    const qsizetype length = qsizetype(prefix >> 1);
    if (prefix & 1) {
        const char* units = consume(length * 2);
        if (!units)
            return QString();
        QString text(length, Qt::Uninitialized);
        std::memcpy(text.data(), units, size_t(length) * 2);
        return text;
    }
    const char* latin1 = consume(length);
    return latin1 ? QString::fromLatin1(latin1, length) : QString();
}

// The view points into the reader's bytes and copies nothing. An empty view can also mean a count
// of zero, so failed() is what tells an error.
QByteArrayView CompactReader::takeBytes(qsizetype count)
{
    const char* at = consume(count);
    return at ? QByteArrayView(at, count) : QByteArrayView();
}

// The order is the counts, the title, each student's name and alias, each assignment's name and
// value, then the cells, one assignment after another. An empty cell is its kind byte alone.
void writeCompactSheet(CompactWriter& out, const GradeSheet& sheet)
{
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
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
}

// Leaves `sheet` untouched on failure, and leaves bytes after the sheet unread for the caller to
// judge.
bool readCompactSheet(CompactReader& in, GradeSheet& sheet)
{
    const qint32 students = in.take<qint32>();
    const qint32 assignments = in.take<qint32>();
    if (in.failed())
        return false;
    if (students < 0 || students > GradeSheet::maxCount || assignments < 0 ||
        assignments > GradeSheet::maxCount) {
        in.fail(QStringLiteral("it counts %1 students and %2 assignments; at most %3 of each fit")
                    .arg(students)
                    .arg(assignments)
                    .arg(GradeSheet::maxCount));
        return false;
    }
    // Every name takes a byte at least and every cell its kind byte: bytes
    // that cannot hold that many are refused before the sheet is made.
    const qint64 least =
        1 + 2 * qint64(students) + 3 * qint64(assignments) + qint64(students) * qint64(assignments);
    // The title takes 1 byte, a student 2 (name and alias), an assignment 3 (name and a two-byte
    // value). For 2 students and 3 assignments that is 1 + 4 + 9 + 6 = 20. The sum is done in 64
    // bits so that the product of the counts cannot overflow.
    if (least > in.remaining()) {
        in.fail(QStringLiteral("it ends before its %1 students and %2 assignments")
                    .arg(students)
                    .arg(assignments));
        return false;
    }

    GradeSheet read;
    read.resize(students, assignments);
    read.setTitle(in.takeText());
    for (int s = 0; s < students; ++s) {
        read.setStudentName(s, in.takeText());
        read.setStudentAlias(s, in.takeText());
    }
    for (int a = 0; a < assignments; ++a) {
        read.setAssignmentName(a, in.takeText());
        read.setAssignmentValue(a, in.take<qint16>());
    }
    for (int a = 0; a < assignments && !in.failed(); ++a) {
        for (int s = 0; s < students; ++s) {
            const quint8 kind = in.take<quint8>();
            switch (Kind(kind)) {
            case Kind::Empty:
                break;
            case Kind::Whole:
                read.setScore(a, s, ScoreCell::whole(in.take<qint16>()));
                break;
            case Kind::Real:
                read.setScore(a, s, ScoreCell::real(in.take<double>()));
                break;
            case Kind::Text:
                read.setScore(a, s, ScoreCell::text(in.takeText()));
                break;
            default:
                in.fail(QStringLiteral("the cell of student %1 in assignment %2 is of kind %3, "
                                       "which no cell has")
                            .arg(s + 1)
                            .arg(a + 1)
                            .arg(kind));
                break;
            }
            // This leaves only the loop over students; the outer loop's condition then stops the
            // rest.
            if (in.failed())
                break;
        }
    }
    if (in.failed())
        return false;
    sheet = std::move(read);
    return true;
}

QByteArray encodeCompactSheet(const GradeSheet& sheet)
{
    // The size is only an estimate: 30 students and 10 assignments start with 16 + 1200 + 240 +
    // 1200 = 2656 bytes. Longer texts make the buffer grow, and finish() gives back what is
    // unused.
    QByteArray bytes;
    // Most cells are short numbers: start with room for that.
    CompactWriter out(bytes, 16 + qsizetype(sheet.studentCount()) * 40 +
                                 qsizetype(sheet.assignmentCount()) * 24 +
                                 qsizetype(sheet.studentCount()) * sheet.assignmentCount() * 4);
    writeCompactSheet(out, sheet);
    out.finish();
    return bytes;
}

bool decodeCompactSheet(QByteArrayView bytes, GradeSheet& sheet, QString* error)
{
    CompactReader in(bytes);
    // Read into a sheet of its own because bytes left over are found only after a complete read,
    // and the caller's sheet must not have changed by then.
    GradeSheet read;
    if (readCompactSheet(in, read) && !in.atEnd())
        in.fail(QStringLiteral("it goes on after the sheet"));
    if (in.failed()) {
        setError(error, in.reason());
        return false;
    }
    sheet = std::move(read);
    return true;
}
