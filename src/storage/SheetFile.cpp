/*
 * Turns a grade sheet into fixed-size records and back. Each direction has one core: readSheet
 * serves both the file reader and the byte-array reader, and writeSheet both writers, so these two
 * must keep the same order of fields. Reading takes the two counts first, checks them against the
 * number of bytes, then fills a new sheet of that size, which replaces the caller's only at the
 * end. The helpers at the top word the error messages, so that a failure names the field where it
 * happened.
 */
#include "SheetFile.h"

#include "AtomicSave.h"
#include "ErrorText.h"
#include "RecordFormat.h"
#include "RecordReader.h"
#include "RecordWriter.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <utility>

namespace {

// Indexes count from 0 but messages count from 1: what "name" with s = 0 gives "the name of
// student 1".
QString studentField(const char* what, int s)
{
    return QStringLiteral("the %1 of student %2").arg(QLatin1StringView(what)).arg(s + 1);
}

// Takes its indexes in the sheet's own order, assignment first, although the text names the
// student first.
QString scoreField(int a, int s)
{
    return QStringLiteral("the score of student %1 on assignment %2").arg(s + 1).arg(a + 1);
}

QString assignmentField(const char* what, int a)
{
    return QStringLiteral("the %1 of assignment %2").arg(QLatin1StringView(what)).arg(a + 1);
}

// "1 student", "2 students".
QString counted(int count, const char* noun)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1StringView(noun),
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

QString damaged(const QString& why)
{
    return QStringLiteral("the file is damaged: %1").arg(why);
}

// What a failed read of `field` means for the file.
QString damagedField(RecordReader::Status status, const QString& field)
{
    // Missing means the bytes ran out before the field. Any other status is worded as too long, so
    // callers pass only statuses for which that is true.
    if (status == RecordReader::Status::Missing)
        return damaged(QStringLiteral("it ends before %1").arg(field));
    return damaged(QStringLiteral("%1 is longer than its record can hold").arg(field));
}

// The number of records a sheet of these counts takes.
qint64 sheetRecordCount(qint64 students, qint64 assignments)
{
    // The 3 are the two counts and the title; then comes one record per cell, a name and an alias
    // per student, and a name and a point value per assignment. For 2 students and 3 assignments
    // that is 3 + 6 + 4 + 6 = 19. The 64-bit parameters keep the product, and the byte size
    // computed from it, from overflowing an int.
    return 3 + assignments * students + 2 * students + 2 * assignments;
}

// Reads one of the two counts: a tagged whole number, not negative.
bool readCount(RecordReader& reader, const char* what, int& count, QString* error)
{
    const QString field = QStringLiteral("the number of %1").arg(QLatin1StringView(what));
    TaggedValue value;
    const RecordReader::Status status = reader.readTagged(value);
    if (status == RecordReader::Status::Missing) {
        setError(error, damagedField(status, field));
        return false;
    }
    // The type code is looked at only after a read that succeeded; a failed read other than
    // Missing gets the same message as a wrong kind.
    if (status != RecordReader::Status::Ok || value.code != RecordFormat::Whole) {
        setError(error, damaged(QStringLiteral("%1 is not a whole number").arg(field)));
        return false;
    }
    // A negative count must stop here, because the size check in readSheet would not catch it: -1
    // students and 0 assignments make 3 - 2 = 1 record, which a tiny file satisfies, and resize
    // would then get -1.
    if (value.whole < 0) {
        setError(error, damaged(QStringLiteral("%1 is negative (%2)").arg(field).arg(value.whole)));
        return false;
    }
    count = value.whole;
    return true;
}

bool readCounts(RecordReader& reader, int& students, int& assignments, QString* error)
{
    // The students' count comes first in the file. When it fails, the second read is skipped and
    // the first message stands.
    return readCount(reader, "students", students, error) &&
           readCount(reader, "assignments", assignments, error);
}

// Reads a text; `field` makes its name for the message, only when it fails,
// since a sheet has two texts per student.
template <typename FieldName>
bool readText(RecordReader& reader, QString& text, FieldName field, QString* error)
{
    const RecordReader::Status status = reader.readText(text);
    if (status != RecordReader::Status::Ok) {
        setError(error, damagedField(status, field()));
        return false;
    }
    return true;
}

// Reads the cell of assignment a, student s into the sheet.
bool readCell(RecordReader& reader, TaggedValue& value, GradeSheet& sheet, int a, int s,
              QString* error)
{
    const RecordReader::Status status = reader.readTagged(value);
    if (status == RecordReader::Status::Ok) {
        switch (value.code) {
        case RecordFormat::Empty:
            return true; // the cells of a new sheet are empty
        case RecordFormat::Whole:
            sheet.setScore(a, s, ScoreCell::whole(value.whole));
            return true;
        case RecordFormat::Real:
            sheet.setScore(a, s, ScoreCell::real(value.real));
            return true;
        case RecordFormat::Text:
            sheet.setScore(a, s, ScoreCell::text(value.text));
            return true;
        default:
            // An unknown type code leaves the switch and is reported below, together with the
            // failed reads.
            break;
        }
    }
    // A cell that is missing, or a text too long for its record, gets the usual wording. What
    // remains, such as a successful read with a code the switch does not know, is reported with
    // that code.
    if (status == RecordReader::Status::Missing ||
        (status == RecordReader::Status::Invalid && value.code == RecordFormat::Text)) {
        setError(error, damagedField(status, scoreField(a, s)));
    } else {
        setError(error, damaged(QStringLiteral("%1 is of an unknown kind (type code %2)")
                                    .arg(scoreField(a, s))
                                    .arg(value.code)));
    }
    return false;
}

// Reads a sheet's records; `size` is the number of bytes the reader holds.
bool readSheet(RecordReader& reader, qint64 size, GradeSheet& sheet, QString* error)
{
    int students = 0;
    int assignments = 0;
    if (!readCounts(reader, students, assignments, error))
        return false;

    // Every field has a record of its own, and only the last one may be cut
    // short (its value is at least 2 bytes), so a file too short for its
    // counts is known before anything is allocated.
    const qint64 records = sheetRecordCount(students, assignments);
    // All records but the last must be complete. With 2 students and 3 assignments there are 19
    // records, so at 128 bytes each the least size is 18 * 128 + 2 = 2306 bytes. Larger files
    // pass, since bytes after the last record are allowed.
    if (size < (records - 1) * RecordFormat::recordSize + 2) {
        setError(error, damaged(QStringLiteral("it is too short for %1 and %2")
                                    .arg(counted(students, "student"),
                                         counted(assignments, "assignment"))));
        return false;
    }

    // The records go into a sheet of their own, so a failure halfway through leaves the caller's
    // sheet as it was.
    GradeSheet read;
    read.resize(students, assignments);
    QString text;
    if (!readText(
            reader, text, [] { return QStringLiteral("the sheet title"); }, error))
        return false;
    read.setTitle(text);

    TaggedValue value;
    // The students are the inner loop: all the scores of assignment 0 come first, then those of
    // assignment 1. Swapping the loops would put scores in the wrong cells without any error.
    for (int a = 0; a < assignments; ++a) {
        for (int s = 0; s < students; ++s) {
            if (!readCell(reader, value, read, a, s, error))
                return false;
        }
    }
    for (int s = 0; s < students; ++s) {
        if (!readText(
                reader, text, [s] { return studentField("name", s); }, error))
            return false;
        read.setStudentName(s, text);
        if (!readText(
                reader, text, [s] { return studentField("alias", s); }, error))
            return false;
        read.setStudentAlias(s, text);
    }
    for (int a = 0; a < assignments; ++a) {
        if (!readText(
                reader, text, [a] { return assignmentField("name", a); }, error))
            return false;
        read.setAssignmentName(a, text);
        qint16 points = 0;
        if (reader.readInt16(points) != RecordReader::Status::Ok) {
            // A point value is a plain number with no length that could be too large, so a failed
            // read is worded as a file that ends too early.
            setError(error, damagedField(RecordReader::Status::Missing,
                                         assignmentField("point value", a)));
            return false;
        }
        read.setAssignmentValue(a, points);
    }
    sheet = std::move(read);
    return true;
}

} // namespace

bool decodeSheet(const QByteArray& bytes, GradeSheet& sheet, QString* error)
{
    RecordReader reader(bytes);
    return readSheet(reader, bytes.size(), sheet, error);
}

bool readSheetFile(const QString& path, GradeSheet& sheet, QString* error)
{
    // Every caller names the file itself, so the reason is told alone.
    QFile file;
    if (!openRegularFile(file, path, error))
        return false;
    // The records are read piece by piece; bytes after the last one (an old
    // file written over a larger one) mean nothing and are mostly not read.
    const qint64 size = file.size();
    RecordReader reader(file, size);
    // The reason is held back in a local text until it is known whether the device itself failed.
    QString readError;
    const bool read = readSheet(reader, size, sheet, &readError);
    // This comes before the result of readSheet is used: a read error on the device can look like
    // a file that ends early, and would otherwise be reported as damage.
    if (reader.deviceFailed()) {
        setError(error, QStringLiteral("the file could not be read (%1)").arg(file.errorString()));
        return false;
    }
    if (!read)
        setError(error, readError);
    return read;
}

bool writeSheet(QIODevice& device, const GradeSheet& sheet, QString* error)
{
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
    // The counts are checked before they are narrowed to qint16 below, and before the first record
    // is written, so this refusal leaves the device as it was.
    if (students > GradeSheet::maxCount || assignments > GradeSheet::maxCount) {
        setError(error, QStringLiteral("the sheet has more than %1 students or assignments, "
                                       "more than a file can hold")
                            .arg(GradeSheet::maxCount));
        return false;
    }

    RecordWriter writer(device);
    // Returns false so that a failing step can report its field and leave in one statement.
    auto failed = [&](const QString& field) {
        setError(error, writer.describeProblem(field));
        return false;
    };
    writer.writeTaggedWhole(qint16(students));
    writer.writeTaggedWhole(qint16(assignments));
    if (!writer.writeText(sheet.title()))
        return failed(QStringLiteral("the sheet title"));
    for (int a = 0; a < assignments; ++a) {
        for (int s = 0; s < students; ++s) {
            if (!writer.writeCell(sheet.score(a, s)))
                return failed(scoreField(a, s));
        }
    }
    for (int s = 0; s < students; ++s) {
        if (!writer.writeText(sheet.studentName(s)))
            return failed(studentField("name", s));
        if (!writer.writeText(sheet.studentAlias(s)))
            return failed(studentField("alias", s));
    }
    for (int a = 0; a < assignments; ++a) {
        if (!writer.writeText(sheet.assignmentName(a)))
            return failed(assignmentField("name", a));
        if (!writer.writeInt16(sheet.assignmentValue(a)))
            return failed(assignmentField("point value", a));
    }
    // A failure here belongs to no single field, so the field name is empty.
    if (!writer.finish())
        return failed(QString());
    return true;
}

bool writeSheetFile(const QString& path, const GradeSheet& sheet, QString* error)
{
    // writeSheet's result is handed on to saveAtomically, so a sheet refused halfway through does
    // not replace the old file.
    return saveAtomically(
        path,
        [&](QIODevice& device, QString* writeError) {
            return writeSheet(device, sheet, writeError);
        },
        error);
}

bool encodeSheet(const GradeSheet& sheet, QByteArray& bytes, QString* error)
{
    // Encodes into a local array, so `bytes` changes only when the whole sheet was written.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!writeSheet(buffer, sheet, error))
        return false;
    bytes = std::move(encoded);
    return true;
}
