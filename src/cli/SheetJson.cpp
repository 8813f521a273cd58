/*
 * Converts a grade sheet to Sheet JSON and back. Writing streams the sheet through a JsonWriter
 * and relies on a separate check, made beforehand, for real numbers that have no JSON form.
 * Reading goes from bytes to a parsed document to a reader object, which checks shape, keys and
 * ranges, and stops at the first mismatch with its place as text. The reader fills a sheet of its
 * own and hands it over only at the end, so a failed read leaves the caller's sheet as it was.
 */
#include "SheetJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

const QString kindEmpty = QStringLiteral("empty");
const QString kindInt = QStringLiteral("int");
const QString kindReal = QStringLiteral("real");
const QString kindText = QStringLiteral("text");

// Walks the JSON and remembers the first mismatch with the place it is at.
class SheetJsonReader
{
public:
    // Sets the sheet only when it returns true; after false, error() has the message.
    bool read(const QJsonObject& json, GradeSheet& sheet);
    QString error() const { return m_error; }

private:
    // Returns false in every case, so that a check can record its message and leave in one
    // statement. An empty place, which stands for the sheet object itself, gives a message without
    // a prefix.
    bool fail(const QString& place, const QString& what)
    {
        m_error = place.isEmpty() ? what : QStringLiteral("%1: %2").arg(place, what);
        return false;
    }
    bool expectKeys(const QJsonObject& object, const QStringList& keys, const QString& place);
    bool readText(const QJsonObject& object, const QString& key, const QString& place,
                  QString* text);
    bool readInt16(const QJsonObject& object, const QString& key, const QString& place,
                   qint16* value);
    // Serves the top-level arrays, so the key alone is the place. `what` names the items in the
    // message about too many of them.
    bool readList(const QJsonObject& object, const QString& key, const QString& what,
                  QJsonArray* list);
    bool readCell(const QJsonValue& value, const QString& place, ScoreCell* cell);

    QString m_error;
};

// Joins a place and a key: "students[1]" and "alias" give "students[1].alias", while at the top
// level the key stands alone.
QString keyPlace(const QString& place, const QString& key)
{
    return place.isEmpty() ? key : QStringLiteral("%1.%2").arg(place, key);
}

// Adds a zero-based index. Applied twice it names a cell: scores[2][0] is the first student's cell
// for the third assignment.
QString indexPlace(const QString& place, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(place).arg(index);
}

// Accepts exactly the given keys. Missing keys are looked for before unknown ones, so a student
// with "alais" for "alias" is told that "alias" is missing, not that "alais" is unknown.
bool SheetJsonReader::expectKeys(const QJsonObject& object, const QStringList& keys,
                                 const QString& place)
{
    for (const QString& key : keys) {
        if (!object.contains(key))
            return fail(place, QStringLiteral("\"%1\" is missing").arg(key));
    }
    for (const QString& key : object.keys()) {
        if (!keys.contains(key))
            return fail(place, QStringLiteral("unknown key \"%1\"").arg(key));
    }
    return true;
}

bool SheetJsonReader::readText(const QJsonObject& object, const QString& key, const QString& place,
                               QString* text)
{
    // A missing key gives an undefined value, which fails the type test below just as a number or
    // null would.
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return fail(keyPlace(place, key), QStringLiteral("expected a text"));
    *text = value.toString();
    return true;
}

bool SheetJsonReader::readInt16(const QJsonObject& object, const QString& key, const QString& place,
                                qint16* value)
{
    const QJsonValue json = object.value(key);
    if (!json.isDouble())
        return fail(keyPlace(place, key), QStringLiteral("expected a whole number"));
    const double number = json.toDouble();
    // JSON has a single number type, so 8 and 8.0 both pass as the whole number 8, while 7.5 is
    // refused. The message prints up to 17 significant digits, enough to show a number that is
    // only just off a whole one.
    if (std::trunc(number) != number)
        return fail(keyPlace(place, key),
                    QStringLiteral("%1 is not a whole number").arg(number, 0, 'g', 17));
    // Has to come before the cast: converting a double outside the range of qint16 is undefined
    // behaviour.
    if (number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max())
        return fail(keyPlace(place, key),
                    QStringLiteral("%1 is outside -32768..32767").arg(number, 0, 'g', 17));
    *value = qint16(number);
    return true;
}

bool SheetJsonReader::readList(const QJsonObject& object, const QString& key, const QString& what,
                               QJsonArray* list)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return fail(key, QStringLiteral("expected an array"));
    *list = value.toArray();
    if (list->size() > GradeSheet::maxCount)
        return fail(key, QStringLiteral("%1 %2, but a sheet holds at most %3")
                             .arg(list->size())
                             .arg(what)
                             .arg(GradeSheet::maxCount));
    return true;
}

// Reads the kind first, because it decides which keys the cell may have: an empty cell must not
// carry a value, and the other kinds must. *cell is set only when the whole cell has passed.
bool SheetJsonReader::readCell(const QJsonValue& value, const QString& place, ScoreCell* cell)
{
    if (!value.isObject())
        return fail(place, QStringLiteral("expected a cell object"));
    const QJsonObject object = value.toObject();
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    if (!kind.isString())
        return fail(keyPlace(place, QStringLiteral("kind")), QStringLiteral("expected a text"));
    const QString valueKey = QStringLiteral("value");
    if (kind.toString() == kindEmpty) {
        if (!expectKeys(object, {QStringLiteral("kind")}, place))
            return false;
        *cell = ScoreCell();
        return true;
    }
    // Comes before the kind is compared with the known ones, so {"kind": "date"} is told that
    // "value" is missing; the unknown kind is named only once a value is there.
    if (!expectKeys(object, {QStringLiteral("kind"), valueKey}, place))
        return false;
    if (kind.toString() == kindInt) {
        qint16 whole = 0;
        if (!readInt16(object, valueKey, place, &whole))
            return false;
        *cell = ScoreCell::whole(whole);
        return true;
    }
    if (kind.toString() == kindReal) {
        // There is no test for a whole number here: {"kind": "real", "value": 8} stays a real
        // cell, since the kind and not the look of the number decides.
        if (!object.value(valueKey).isDouble())
            return fail(keyPlace(place, valueKey), QStringLiteral("expected a number"));
        *cell = ScoreCell::real(object.value(valueKey).toDouble());
        return true;
    }
    if (kind.toString() == kindText) {
        QString text;
        if (!readText(object, valueKey, place, &text))
            return false;
        *cell = ScoreCell::text(text);
        return true;
    }
    return fail(
        keyPlace(place, QStringLiteral("kind")),
        QStringLiteral("unknown kind \"%1\" (empty, int, real or text)").arg(kind.toString()));
}

// The order of the steps matters: both lists are read before resize, which needs their sizes, and
// the scores come last because their shape is checked against those sizes.
bool SheetJsonReader::read(const QJsonObject& json, GradeSheet& sheet)
{
    const QString studentsKey = QStringLiteral("students");
    const QString assignmentsKey = QStringLiteral("assignments");
    const QString scoresKey = QStringLiteral("scores");
    const QString nameKey = QStringLiteral("name");
    if (!expectKeys(json, {QStringLiteral("title"), studentsKey, assignmentsKey, scoresKey}, {}))
        return false;

    GradeSheet read;
    QString title;
    if (!readText(json, QStringLiteral("title"), {}, &title))
        return false;
    read.setTitle(title);

    QJsonArray students;
    QJsonArray assignments;
    if (!readList(json, studentsKey, studentsKey, &students) ||
        !readList(json, assignmentsKey, assignmentsKey, &assignments))
        return false;
    // readList has held both sizes to GradeSheet::maxCount, so the casts to int lose nothing. The
    // setters below rely on the rows and columns made here.
    read.resize(int(students.size()), int(assignments.size()));

    for (qsizetype s = 0; s < students.size(); ++s) {
        const QString place = indexPlace(studentsKey, s);
        if (!students[s].isObject())
            return fail(place, QStringLiteral("expected a student object"));
        const QJsonObject student = students[s].toObject();
        QString name;
        QString alias;
        if (!expectKeys(student, {nameKey, QStringLiteral("alias")}, place) ||
            !readText(student, nameKey, place, &name) ||
            !readText(student, QStringLiteral("alias"), place, &alias))
            return false;
        read.setStudentName(int(s), name);
        read.setStudentAlias(int(s), alias);
    }

    for (qsizetype a = 0; a < assignments.size(); ++a) {
        const QString place = indexPlace(assignmentsKey, a);
        if (!assignments[a].isObject())
            return fail(place, QStringLiteral("expected an assignment object"));
        const QJsonObject assignment = assignments[a].toObject();
        QString name;
        qint16 value = 0;
        if (!expectKeys(assignment, {nameKey, QStringLiteral("value")}, place) ||
            !readText(assignment, nameKey, place, &name) ||
            !readInt16(assignment, QStringLiteral("value"), place, &value))
            return false;
        read.setAssignmentName(int(a), name);
        read.setAssignmentValue(int(a), value);
    }

    const QJsonValue scoresValue = json.value(scoresKey);
    if (!scoresValue.isArray())
        return fail(scoresKey, QStringLiteral("expected an array"));
    const QJsonArray scores = scoresValue.toArray();
    // The exact match with the assignments also limits the number of columns, so the size check of
    // readList is not needed here.
    if (scores.size() != assignments.size())
        return fail(scoresKey, QStringLiteral("%1 columns for %2 assignments")
                                   .arg(scores.size())
                                   .arg(assignments.size()));
    for (qsizetype a = 0; a < scores.size(); ++a) {
        const QString place = indexPlace(scoresKey, a);
        if (!scores[a].isArray())
            return fail(place, QStringLiteral("expected an array"));
        const QJsonArray column = scores[a].toArray();
        // A column needs one cell for each student, empty ones included: with 3 students a column
        // of 2 cells is refused, not filled up.
        if (column.size() != students.size())
            return fail(
                place,
                QStringLiteral("%1 cells for %2 students").arg(column.size()).arg(students.size()));
        for (qsizetype s = 0; s < column.size(); ++s) {
            ScoreCell cell;
            if (!readCell(column[s], indexPlace(place, s), &cell))
                return false;
            read.setScore(int(a), int(s), cell);
        }
    }

    // Nothing after this can fail, and nothing before it has touched the caller's sheet.
    sheet = std::move(read);
    return true;
}

} // namespace

// Only Real cells can fail, and the first one found ends the search. The message counts from 1,
// unlike the zero-based places of the reader: score(0, 2) is called assignment 1, student 3.
bool checkSheetJsonWritable(const GradeSheet& sheet, QString* error)
{
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        for (int s = 0; s < sheet.studentCount(); ++s) {
            const ScoreCell& cell = sheet.score(a, s);
            // JSON has no infinities and no NaN: printing them as null would
            // change the cell.
            if (cell.kind() == ScoreCell::Kind::Real && !std::isfinite(cell.realValue())) {
                *error = QStringLiteral("the cell of assignment %1, student %2 holds %3, "
                                        "which JSON cannot write")
                             .arg(a + 1)
                             .arg(s + 1)
                             .arg(cell.realValue());
                return false;
            }
        }
    }
    return true;
}

// The keys go out in the order of the calls, so the sorted order is kept by hand: assignments,
// scores, students, title, and within them alias before name, name before value, kind before
// value. A new key has to be put in at its sorted place.
void writeSheetJson(const GradeSheet& sheet, JsonWriter& out)
{
    const QString nameKey = QStringLiteral("name");
    const QString valueKey = QStringLiteral("value");
    const QString kindKey = QStringLiteral("kind");
    out.beginObject();
    out.key(u"assignments");
    out.beginArray();
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        out.beginObject();
        out.key(nameKey);
        out.value(sheet.assignmentName(a));
        out.key(valueKey);
        out.value(int(sheet.assignmentValue(a)));
        out.endObject();
    }
    out.endArray();
    out.key(u"scores");
    out.beginArray();
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        out.beginArray();
        for (int s = 0; s < sheet.studentCount(); ++s) {
            const ScoreCell& cell = sheet.score(a, s);
            out.beginObject();
            out.key(kindKey);
            // An empty cell gets its kind alone, since readCell refuses a value there. The kind
            // texts are the ones readCell compares with, so a new kind needs a case in both.
            switch (cell.kind()) {
            case ScoreCell::Kind::Empty:
                out.value(kindEmpty);
                break;
            case ScoreCell::Kind::Whole:
                out.value(kindInt);
                out.key(valueKey);
                out.value(int(cell.wholeValue()));
                break;
            case ScoreCell::Kind::Real:
                out.value(kindReal);
                out.key(valueKey);
                out.value(cell.realValue());
                break;
            case ScoreCell::Kind::Text:
                out.value(kindText);
                out.key(valueKey);
                out.value(cell.textValue());
                break;
            }
            out.endObject();
        }
        out.endArray();
    }
    out.endArray();
    out.key(u"students");
    out.beginArray();
    // Students are written in index order, the same order as the cells within each column above,
    // which is what ties a cell to its student.
    for (int s = 0; s < sheet.studentCount(); ++s) {
        out.beginObject();
        out.key(u"alias");
        out.value(sheet.studentAlias(s));
        out.key(nameKey);
        out.value(sheet.studentName(s));
        out.endObject();
    }
    out.endArray();
    out.key(u"title");
    out.value(sheet.title());
    out.endObject();
}

// Each call makes a new reader, so no message is left over from an earlier read; *error is set
// only on failure.
bool sheetFromJson(const QJsonObject& json, GradeSheet& sheet, QString* error)
{
    SheetJsonReader reader;
    if (reader.read(json, sheet))
        return true;
    *error = reader.error();
    return false;
}

// Parses the text, then leaves the schema to the other overload. A syntax error is reported by its
// offset, since there is no place in a sheet to name yet. Valid JSON with another top level, such
// as [1, 2], is refused here.
bool sheetFromJson(const QByteArray& text, GradeSheet& sheet, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at offset %2")
                     .arg(parseError.errorString())
                     .arg(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("expected a sheet object");
        return false;
    }
    return sheetFromJson(document.object(), sheet, error);
}
