#include "GradeImport.h"

#include "AskAhead.h"
#include "CsvFile.h"
#include "NumberText.h"
#include "ReasonText.h"
#include "RecordFormat.h"
#include "RecordText.h"
#include "StudentColumns.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <thread>

namespace {

enum class Role { Student, Assignment, Ignored, Skipped };

struct Column
{
    Role role = Role::Ignored;
    QString head;        // trimmed, without a formula guard
    int assignment = -1; // Role::Assignment: the sheet's index, or past its count for a new one
};

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// How an ASCII character folds: its letters A to Z to a to z.
char16_t foldedAscii(QChar c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + (u'a' - u'A')) : c.unicode();
}

// Heads and names are matched trimmed and without regard to case. A text of
// plain ASCII, as most names are, folds by its letters A to Z alone.
QString keyOf(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (!isAscii(trimmed))
        return trimmed.toString().toCaseFolded();
    QString key(trimmed.size(), Qt::Uninitialized);
    std::transform(trimmed.begin(), trimmed.end(), key.begin(),
                   [](QChar c) { return QChar(foldedAscii(c)); });
    return key;
}

// Why `text` cannot be stored in a record of `maxBytes` bytes, or nothing.
// The reason reads "<what> <text> <whose> ...".
std::optional<QString> unstorable(const QString& what, const QString& text, int maxBytes,
                                  const QString& whose = QString())
{
    const RecordText::Fit fit = RecordText::check(text, maxBytes);
    if (fit.fits())
        return std::nullopt;
    const QString subject = QStringLiteral("%1 %2%3").arg(
        what, namedInReason(text), whose.isEmpty() ? QString() : u' ' + whose);
    switch (fit.problem) {
    case RecordText::Fit::Problem::None:
        return std::nullopt;
    case RecordText::Fit::Problem::TooLong:
        return QStringLiteral("%1 is %2 characters long; a sheet file holds at most %3")
            .arg(subject)
            .arg(fit.length)
            .arg(maxBytes);
    case RecordText::Fit::Problem::NotInCodePage:
        return QStringLiteral(
                   "%1 holds the character \u201c%2\u201d, which a sheet file cannot hold")
            .arg(subject, fit.badCharacter);
    }
    return std::nullopt;
}

// A number the way a field of the file writes it: a plain decimal number,
// blanks around it aside. A number too long for a double is no number.
std::optional<double> fieldNumber(const QString& field, bool decimalComma)
{
    QString text = field.trimmed();
    if (decimalComma)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    double value = 0;
    if (!readStrictDecimal(text, &value))
        return std::nullopt;
    if (value == 0 &&
        std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        return std::nullopt;
    return value;
}

bool isWhole16(double value)
{
    return value == std::floor(value) && value >= -32768 && value <= 32767;
}

char16_t unitOf(QChar c)
{
    return c.unicode();
}

char16_t unitOf(char c)
{
    return uchar(c);
}

// Whether the field holds the characters of the ASCII `text`, a decimal
// point there standing for either decimal mark.
template <typename Field> bool sameAscii(Field field, const char* text, qsizetype length)
{
    if (field.size() != length)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = unitOf(field[i]);
        if (unit != char16_t(uchar(text[i])) && !(text[i] == '.' && unit == u','))
            return false;
    }
    return true;
}

// Whether the field (a text's characters, or ASCII bytes of the file) is
// what export writes for an empty or a number cell; nothing for a text cell.
template <typename Field> std::optional<bool> isExportOfNumber(Field field, const ScoreCell& cell)
{
    switch (cell.kind()) {
    case ScoreCell::Kind::Empty:
        return field.isEmpty();
    case ScoreCell::Kind::Whole: {
        char digits[8];
        return sameAscii(field, digits,
                         std::to_chars(digits, digits + sizeof digits, cell.wholeValue()).ptr -
                             digits);
    }
    case ScoreCell::Kind::Real: {
        char text[numberTextCapacity];
        return sameAscii(field, text, writeNumberText(cell.realValue(), text));
    }
    case ScoreCell::Kind::Text:
        break;
    }
    return std::nullopt;
}

// Whether the field is what export writes for the cell (with the formula
// guard), with either decimal mark. Compared where it stands: most fields of
// an import are scores that the sheet holds already.
bool isExportOf(QStringView field, const ScoreCell& cell)
{
    if (const std::optional<bool> number = isExportOfNumber(field, cell))
        return *number;
    const QString& text = cell.textValue();
    return Csv::needsFormulaGuard(text) ? field.size() == text.size() + 1 &&
                                              field.front() == u'\'' && field.sliced(1) == text
                                        : field == text;
}

// The same for a field's bytes in the file, as far as they tell without a
// text of their own: false for what is not plain ASCII.
bool isExportInBytes(QByteArrayView bytes, const ScoreCell& cell)
{
    if (const std::optional<bool> number = isExportOfNumber(bytes, cell))
        return *number;
    const QString& text = cell.textValue();
    if (Csv::needsFormulaGuard(text) || bytes.size() != text.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (uchar(bytes[i]) >= 0x80 || text[i] != QLatin1Char(bytes[i]))
            return false;
    }
    return true;
}

// The heads of the figures export writes, which are worked out, not read.
const QSet<QString> workedOutHeads{QStringLiteral("points earned"),
                                   QStringLiteral("points possible"), QStringLiteral("percent"),
                                   QStringLiteral("grade"), QStringLiteral("rank")};

const QString pointsPossibleKey = QStringLiteral("points possible");

// Whether two texts have the same key: compared trimmed, folded as keyOf
// folds them.
bool sameKey(const QString& a, const QString& b)
{
    // Most texts compared are the very same; that is told at once.
    if (a == b)
        return true;
    return QStringView(a).trimmed().compare(QStringView(b).trimmed(), Qt::CaseInsensitive) == 0;
}

// The hash of keyOf(text), without making the key of a short ASCII text.
size_t keyHash(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    std::array<char16_t, 128> folded;
    if (trimmed.size() > qsizetype(folded.size()) || !isAscii(trimmed))
        return qHash(keyOf(text));
    std::transform(trimmed.begin(), trimmed.end(), folded.begin(), foldedAscii);
    return qHash(QStringView(folded.data(), trimmed.size()));
}

// The sheet's students by the key of a text of theirs (the name, say), as
// one list of the keys' hashes and the students, in order of the hashes: a
// class of 32767 holds half a megabyte for it, not a table of texts.
class StudentIndex
{
public:
    using Students = QVarLengthArray<int, 1>;

    // Students whose text is blank are left out.
    StudentIndex(int students, std::function<const QString&(int)> textOf)
        : m_textOf(std::move(textOf))
    {
        m_entries.reserve(size_t(students));
        for (int s = 0; s < students; ++s) {
            const QString& text = m_textOf(s);
            if (!QStringView(text).trimmed().isEmpty())
                m_entries.push_back({keyHash(text), s});
        }
        std::sort(m_entries.begin(), m_entries.end());
    }

    // The students whose text has the key of `text`, in the order of the
    // sheet.
    Students find(const QString& text) const
    {
        Students found;
        if (QStringView(text).trimmed().isEmpty())
            return found;
        const Entry first{keyHash(text), 0};
        for (auto entry = std::lower_bound(m_entries.begin(), m_entries.end(), first);
             entry != m_entries.end() && entry->hash == first.hash; ++entry) {
            if (sameKey(m_textOf(entry->student), text))
                found.append(entry->student);
        }
        return found;
    }

private:
    struct Entry
    {
        size_t hash;
        int student;
        auto operator<=>(const Entry&) const = default;
    };
    std::function<const QString&(int)> m_textOf;
    std::vector<Entry> m_entries;
};

// One student line that passed the checks of its own fields.
struct StudentLine
{
    qsizetype record = 0; // in the table
    int number = 0;       // the line of the file
    QString name;
    QString alias;
    QString id;        // the school ID, when the file gives one
    QString email;     // likewise
    int existing = -1; // the sheet's student, or -1 for a new one
    QString newKey;    // a new student's name and alias: lines of one key are for one student
    bool refused = false;
};

// What the import does with one field of a line for a student (0-based,
// from the sheet's count on for an added one) and an assignment (likewise):
// planning and carrying out decide each cell by this alone, so that the
// plan holds no copy of the file's scores.
struct CellDecision
{
    enum class Outcome {
        Keep,   // the cell stays as it is
        Refuse, // a text the sheet file cannot hold: refused alone
        Write,  // the cell takes `cell`
    };
    Outcome outcome = Outcome::Keep;
    ScoreCell cell;
};

// `sheet` is the sheet the plan is made for; its cells of the students and
// assignments it had then are read, and only those.
CellDecision decideCell(const GradeSheet& sheet, const ImportPlan& plan, const QString& field,
                        int student, int assignment)
{
    if (field.trimmed().isEmpty())
        return {}; // an empty field never overwrites a score
    const bool existingCell = student < plan.sheetStudents && assignment < plan.sheetAssignments;
    if (existingCell) {
        // The text export writes for the cell (with either decimal mark)
        // stands for the cell itself, so export and import change nothing.
        if (isExportOf(field, sheet.score(assignment, student)))
            return {};
    }
    CellDecision decision;
    decision.cell = importedCell(field, plan.decimalComma);
    if (decision.cell.kind() == ScoreCell::Kind::Text &&
        RecordText::check(decision.cell.textValue(), RecordFormat::maxTaggedTextBytes).problem !=
            RecordText::Fit::Problem::None) {
        decision.outcome = CellDecision::Outcome::Refuse;
        return decision;
    }
    if (existingCell && decision.cell == sheet.score(assignment, student))
        return {};
    decision.outcome = CellDecision::Outcome::Write;
    return decision;
}

class Planner
{
public:
    Planner(const GradeSheet& sheet, const Roster& roster, const Csv::Table& table,
            ImportPlan& plan, const ProgressReport& progress)
        : m_sheet(sheet), m_contacts(roster.contacts(sheet)), m_table(table), m_plan(plan),
          m_decimalComma(table.delimiter == u';'), m_progress(progress)
    {
    }

    bool run(QString* error);

private:
    bool readHeads(QString* error);
    void findPointsLine();
    void placeAssignments();
    std::optional<StudentLine> readStudentLine(qsizetype record);
    bool isPointsPossibleLine(qsizetype record) const;
    void findStudents(std::vector<StudentLine>& lines);
    // The cells of one line, planned into `into` (its changes, refusals and
    // count of scores set): the lines are planned in parts at the same time.
    void planCells(const StudentLine& line, int student, ImportPlan& into) const;
    bool planAllCells(const std::vector<StudentLine>& lines, const std::vector<int>& students);
    // Tells the progress how many records are done (the table is gone
    // through twice); false when the work is to stop.
    bool report(qsizetype done);
    void planContact(const StudentLine& line, int student);
    void refuse(int line, const QString& reason) { m_plan.refused.push_back({line, reason}); }

    const GradeSheet& m_sheet;
    const std::vector<StudentContact> m_contacts; // of the sheet's students
    const Csv::Table& m_table;
    ImportPlan& m_plan;
    const bool m_decimalComma;
    const ProgressReport& m_progress;

    std::vector<Column> m_columns;
    StudentColumns m_students;
    std::array<int, 6> m_studentFields{}; // the columns read for a student, or -1
    int m_studentFieldsEnd = 0;           // past the last of them
    qsizetype m_pointsLine = -1;          // the record of the point values, if any
    std::vector<bool> m_isPointsLine;     // of each record: a Points Possible line
};

bool Planner::report(qsizetype done)
{
    constexpr qsizetype every = 256;
    return !m_progress || done % every != 0 || m_progress(done, 2 * m_table.size());
}

bool Planner::readHeads(QString* error)
{
    const QStringList heads = m_table.fields(0);
    m_students = findStudentColumns(heads);
    if (!m_students.namesStudents()) {
        *error = QStringLiteral("no column names the students; expected a head line with a "
                                "Student, Name, Student Name or Full Name column, or with a "
                                "Last Name and a First Name column");
        return false;
    }
    // Only the first column of each kind is read; the others are not, and
    // neither are the figures that are worked out.
    const std::array<int, 6> chosen = {m_students.name, m_students.lastName, m_students.firstName,
                                       m_students.id,   m_students.email,    m_students.alias};
    m_studentFields = chosen;
    m_studentFieldsEnd = *std::max_element(chosen.begin(), chosen.end()) + 1;
    m_columns.resize(size_t(heads.size()));
    for (qsizetype c = 0; c < heads.size(); ++c) {
        Column& column = m_columns[size_t(c)];
        column.head = plainCsvText(heads[c]);
        if (std::find(std::begin(chosen), std::end(chosen), int(c)) != std::end(chosen))
            column.role = Role::Student;
        else if (isStudentHead(column.head) || workedOutHeads.contains(column.head.toCaseFolded()))
            column.role = Role::Ignored;
        else
            column.role = Role::Assignment;
    }
    return true;
}

// Whether the record's first field names the Points Possible line, as
// keyOf(unguardFormula(field)) tells. A field of plain ASCII, as almost
// every one is, is told from its bytes without a text of its own.
bool Planner::isPointsPossibleLine(qsizetype record) const
{
    QByteArrayView bytes = m_table.bytes(record, 0);
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; }))
        return keyOf(Csv::unguardFormula(m_table.field(record, 0))) == pointsPossibleKey;
    if (bytes.size() >= 2 && bytes[0] == '\'') {
        const QChar second = QLatin1Char(bytes[1]);
        if (Csv::needsFormulaGuard(QStringView(&second, 1)))
            bytes = bytes.sliced(1);
    }
    bytes = bytes.trimmed();
    static const QByteArray key = pointsPossibleKey.toLatin1();
    return bytes.size() == key.size() && qstrnicmp(bytes.data(), key.constData(), key.size()) == 0;
}

void Planner::findPointsLine()
{
    m_isPointsLine.assign(size_t(m_table.size()), false);
    for (qsizetype r = 1; r < m_table.size(); ++r) {
        if (!isPointsPossibleLine(r))
            continue;
        m_isPointsLine[size_t(r)] = true;
        if (m_pointsLine < 0) {
            m_pointsLine = r;
        } else {
            refuse(m_table.line(r), QStringLiteral("a second Points Possible line; the point "
                                                   "values are read from line %1")
                                        .arg(m_table.line(m_pointsLine)));
        }
    }
}

void Planner::placeAssignments()
{
    // The k-th column of a name is the sheet's k-th assignment of that name,
    // so a sheet with two assignments of one name takes back its own export.
    QHash<QString, std::vector<int>> sheetAssignments;
    for (int a = 0; a < m_sheet.assignmentCount(); ++a)
        sheetAssignments[keyOf(m_sheet.assignmentName(a))].push_back(a);
    QHash<QString, size_t> seen;

    const int headLine = m_table.line(0);
    const int pointsLine = m_pointsLine >= 0 ? m_table.line(m_pointsLine) : 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        Column& column = m_columns[c];
        if (column.role != Role::Assignment)
            continue;
        const QString points =
            m_pointsLine >= 0 ? m_table.field(m_pointsLine, qsizetype(c)).trimmed() : QString();
        const std::optional<double> value = fieldNumber(points, m_decimalComma);
        if (column.head.isEmpty()) {
            // A column without a head is read by no one; it is only worth
            // telling about when it holds something.
            column.role = Role::Skipped;
            for (qsizetype r = 1; r < m_table.size() && column.role == Role::Skipped; ++r) {
                if (!m_table.isBlank(r, qsizetype(c)))
                    column.role = Role::Ignored;
            }
            continue;
        }

        const QString key = column.head.toCaseFolded();
        const size_t occurrence = seen[key]++;
        const auto found = sheetAssignments.constFind(key);
        if (found != sheetAssignments.constEnd() && occurrence < found->size()) {
            column.assignment = (*found)[occurrence];
            const qint16 held = m_sheet.assignmentValue(column.assignment);
            if (!points.isEmpty() && (!value || *value != held)) {
                refuse(pointsLine, QStringLiteral("the point value of %1 stays %2: an import "
                                                  "never changes the point value of an "
                                                  "assignment the sheet has (the file gives %3)")
                                       .arg(namedInReason(column.head))
                                       .arg(held)
                                       .arg(points));
            }
            continue;
        }

        if (const std::optional<QString> reason = unstorable(
                QStringLiteral("the assignment name"), column.head, RecordFormat::maxTextBytes)) {
            refuse(headLine, *reason + QStringLiteral("; nothing of that column is imported"));
            column.role = Role::Skipped;
            continue;
        }
        if (points.isEmpty()) {
            column.role = Role::Ignored; // a new column without a point value
            continue;
        }
        if (!value || !isWhole16(*value)) {
            refuse(pointsLine,
                   QStringLiteral("the point value %1 of the new assignment %2 is not a whole "
                                  "number from -32768 to 32767; nothing of that column is "
                                  "imported")
                       .arg(namedInReason(points), namedInReason(column.head)));
            column.role = Role::Skipped;
            continue;
        }
        column.assignment = m_sheet.assignmentCount() + int(m_plan.newAssignments.size());
        m_plan.newAssignments.push_back({column.head, qint16(*value)});
        m_plan.assignmentsAdded.append(column.head);
    }
    for (const Column& column : m_columns) {
        if (column.role == Role::Ignored)
            m_plan.ignoredColumns.append(column.head);
    }
}

std::optional<StudentLine> Planner::readStudentLine(qsizetype record)
{
    const int number = m_table.line(record);
    qsizetype used = m_table.fieldCount(record);
    while (used > 0 && m_table.isBlank(record, used - 1))
        --used;
    if (used > qsizetype(m_columns.size())) {
        refuse(number,
               QStringLiteral("the line has %1 fields but the head line has %2; a field that "
                              "holds the delimiter must be in double quotes")
                   .arg(used)
                   .arg(m_columns.size()));
        return std::nullopt;
    }

    // The student's fields alone are read as texts (the others left
    // empty); the scores are read where they stand.
    QStringList fields(m_studentFieldsEnd);
    for (const int column : m_studentFields) {
        if (column >= 0)
            fields[column] = m_table.field(record, column);
    }
    StudentLine line;
    line.record = record;
    line.number = number;
    line.name = m_students.nameOf(fields);
    line.alias = plainFieldAt(fields, m_students.alias);
    line.id = plainFieldAt(fields, m_students.id);
    line.email = plainFieldAt(fields, m_students.email);
    if (line.name.isEmpty()) {
        refuse(number, QStringLiteral("the line has no student name"));
        return std::nullopt;
    }
    for (const auto& [what, text] : {std::pair{QStringLiteral("the name"), line.name},
                                     std::pair{QStringLiteral("the alias"), line.alias}}) {
        if (const std::optional<QString> reason =
                unstorable(what, text, RecordFormat::maxTextBytes)) {
            refuse(number, *reason);
            return std::nullopt;
        }
    }
    return line;
}

// Finds each line's student: the sheet's student of that name, picked by
// the alias when several have it; else the sheet's student of that alias;
// else a new student. Lines that would store twice into one student are
// all refused, since the file does not say which of them is right.
void Planner::findStudents(std::vector<StudentLine>& lines)
{
    // The sheet's students by name; by alias only when a name is not found.
    const StudentIndex byName(m_sheet.studentCount(),
                              [this](int s) -> const QString& { return m_sheet.studentName(s); });
    std::optional<StudentIndex> byAlias;
    const auto studentsWithAlias = [&](const QString& alias) {
        if (!byAlias) {
            byAlias.emplace(m_sheet.studentCount(),
                            [this](int s) -> const QString& { return m_sheet.studentAlias(s); });
        }
        return byAlias->find(alias);
    };
    const bool fileGivesAliases = m_students.alias >= 0;

    // A refused line is dropped from the list.
    const auto refused = [](const StudentLine& line) { return line.refused; };
    for (StudentLine& line : lines) {
        const StudentIndex::Students sameName = byName.find(line.name);
        StudentIndex::Students candidates = sameName;
        if (candidates.size() > 1) {
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                            [&](int s) {
                                                return !fileGivesAliases ||
                                                       !sameKey(m_sheet.studentAlias(s),
                                                                line.alias);
                                            }),
                             candidates.end());
            if (candidates.size() != 1) {
                refuse(line.number,
                       QStringLiteral("the sheet has %1 students named %2, and %3")
                           .arg(sameName.size())
                           .arg(namedInReason(line.name),
                                fileGivesAliases
                                    ? QStringLiteral("their aliases do not tell which one this is")
                                    : QStringLiteral("the file gives no alias to tell which")));
                line.refused = true;
                continue;
            }
        } else if (candidates.empty() && fileGivesAliases &&
                   !QStringView(line.alias).trimmed().isEmpty()) {
            candidates = studentsWithAlias(line.alias);
            if (candidates.size() > 1) {
                refuse(line.number,
                       QStringLiteral("%1 students of the sheet have the alias %2, and none "
                                      "the name %3")
                           .arg(candidates.size())
                           .arg(namedInReason(line.alias), namedInReason(line.name)));
                line.refused = true;
                continue;
            }
        }
        if (candidates.size() == 1)
            line.existing = candidates.front();
        else
            line.newKey = keyOf(line.name) + u'\n' + keyOf(line.alias);
    }
    std::erase_if(lines, refused);

    // The lines of each student, counted first; the numbers are gathered for
    // the students of more than one line alone.
    std::vector<int> linesOfSheetStudent(size_t(m_sheet.studentCount()), 0);
    QHash<QString, int> linesOfNewStudent;
    for (const StudentLine& line : lines) {
        if (line.existing >= 0)
            ++linesOfSheetStudent[size_t(line.existing)];
        else
            ++linesOfNewStudent[line.newKey];
    }
    const auto linesOf = [&](const StudentLine& line) {
        return line.existing >= 0 ? linesOfSheetStudent[size_t(line.existing)]
                                  : linesOfNewStudent.value(line.newKey);
    };
    std::map<int, QStringList> numbersOfSheetStudent;
    QHash<QString, QStringList> numbersOfNewStudent;
    for (const StudentLine& line : lines) {
        if (linesOf(line) == 1)
            continue;
        const QString number = QString::number(line.number);
        if (line.existing >= 0)
            numbersOfSheetStudent[line.existing].append(number);
        else
            numbersOfNewStudent[line.newKey].append(number);
    }
    for (StudentLine& line : lines) {
        if (linesOf(line) == 1)
            continue;
        QStringList numbers = line.existing >= 0 ? numbersOfSheetStudent[line.existing]
                                                 : numbersOfNewStudent.value(line.newKey);
        const QString last = numbers.takeLast();
        const QString student = line.existing >= 0 ? m_sheet.studentName(line.existing) : line.name;
        refuse(line.number,
               QStringLiteral("lines %1 and %2 are for the same student %3; none of them is "
                              "imported")
                   .arg(numbers.join(QStringLiteral(", ")), last, namedInReason(student)));
        line.refused = true;
    }
    std::erase_if(lines, refused);
}

void Planner::planCells(const StudentLine& line, int student, ImportPlan& into) const
{
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Column& column = m_columns[c];
        if (column.role != Role::Assignment)
            continue;
        const int a = column.assignment;
        // Most fields are empty or the very number the cell holds: told from
        // the file's bytes, without a text of their own.
        const QByteArrayView bytes = m_table.bytes(line.record, qsizetype(c));
        if (bytes.isEmpty() || (student < m_sheet.studentCount() && a < m_sheet.assignmentCount() &&
                                isExportInBytes(bytes, m_sheet.score(a, student))))
            continue;
        const CellDecision decision =
            decideCell(m_sheet, m_plan, m_table.field(line.record, qsizetype(c)), student, a);
        switch (decision.outcome) {
        case CellDecision::Outcome::Keep:
            continue;
        case CellDecision::Outcome::Refuse: {
            const QString assignmentName =
                a < m_sheet.assignmentCount()
                    ? m_sheet.assignmentName(a)
                    : m_plan.newAssignments[size_t(a - m_sheet.assignmentCount())].name;
            const std::optional<QString> reason =
                unstorable(QStringLiteral("the score"), decision.cell.textValue(),
                           RecordFormat::maxTaggedTextBytes,
                           QStringLiteral("of %1 on %2")
                               .arg(namedInReason(line.name), namedInReason(assignmentName)));
            into.refused.push_back(
                {line.number, reason.value_or(QString()) +
                                  QStringLiteral("; the other scores of the line are imported")});
            continue;
        }
        case CellDecision::Outcome::Write:
            break;
        }
        if (student < m_sheet.studentCount() && a < m_sheet.assignmentCount()) {
            const ScoreCell& held = m_sheet.score(a, student);
            if (!held.isEmpty()) {
                into.scoresChanged.push_back({m_sheet.studentName(student),
                                              m_sheet.assignmentName(a), held.displayText(),
                                              decision.cell.displayText()});
            }
        }
        ++into.scoresSet;
    }
}

// Most of an import's work on a large file is comparing its fields with the
// cells: the lines are split in a few parts, each planned on a thread of its
// own into a plan of its own, and the parts joined in the order of the lines,
// so the plan is the one the lines give one after the other. The progress is
// told by the first part, on the caller's thread; when it asks to stop,
// every part stops and false is returned.
bool Planner::planAllCells(const std::vector<StudentLine>& lines, const std::vector<int>& students)
{
    constexpr size_t linesPerPart = 4096;
    const size_t parts =
        std::clamp<size_t>(lines.size() / linesPerPart, 1,
                           std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    std::vector<ImportPlan> planned(parts);
    std::atomic<bool> stopped = false;
    const auto planPart = [&](size_t part) {
        const size_t end = lines.size() * (part + 1) / parts;
        // The cells that the lines a little ahead compare are asked for early:
        // the cells four lines ahead, their texts two ahead, the texts'
        // characters one ahead.
        const auto studentOfLine = [&](size_t i) { return i < end ? lines[i].existing : -1; };
        for (size_t i = lines.size() * part / parts; i < end && !stopped; ++i) {
            if (part == 0 && !report(m_table.size() + lines[i].record)) {
                stopped = true;
                break;
            }
            AskAhead::cells(m_sheet, studentOfLine(i + 4));
            AskAhead::texts(m_sheet, studentOfLine(i + 2));
            AskAhead::characters(m_sheet, studentOfLine(i + 1));
            planCells(lines[i], students[i], planned[part]);
        }
    };
    std::vector<std::thread> threads;
    for (size_t part = 1; part < parts; ++part)
        threads.emplace_back(planPart, part);
    planPart(0);
    for (std::thread& thread : threads)
        thread.join();
    if (stopped)
        return false;
    for (ImportPlan& part : planned) {
        std::move(part.scoresChanged.begin(), part.scoresChanged.end(),
                  std::back_inserter(m_plan.scoresChanged));
        std::move(part.refused.begin(), part.refused.end(), std::back_inserter(m_plan.refused));
        m_plan.scoresSet += part.scoresSet;
    }
    return true;
}

// The school ID and the e-mail the line gives its student; an empty field
// leaves them as they are. A text longer than a roster holds is refused
// alone.
void Planner::planContact(const StudentLine& line, int student)
{
    const StudentContact before =
        line.existing >= 0 ? m_contacts[size_t(line.existing)] : StudentContact();
    StudentContact contact = before;
    auto take = [&](const QString& what, const QString& text, QString& held) {
        if (text.isEmpty())
            return;
        const int length = rosterTextLength(text);
        if (length > Roster::maxTextLength) {
            refuse(line.number,
                   QStringLiteral("%1 %2 of %3 is %4 characters long; a roster holds at most %5; "
                                  "the other fields of the line are imported")
                       .arg(what, namedInReason(text), namedInReason(line.name))
                       .arg(length)
                       .arg(Roster::maxTextLength));
            return;
        }
        held = text;
    };
    take(QStringLiteral("the school ID"), line.id, contact.id);
    take(QStringLiteral("the e-mail"), line.email, contact.email);
    if (contact == before)
        return;
    m_plan.contactWrites.push_back({student, contact});
    ++m_plan.idsSet;
}

bool Planner::run(QString* error)
{
    m_plan.sheetStudents = m_sheet.studentCount();
    m_plan.sheetAssignments = m_sheet.assignmentCount();
    m_plan.decimalComma = m_decimalComma;
    if (!readHeads(error))
        return false;
    findPointsLine();
    placeAssignments();
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].role == Role::Assignment)
            m_plan.columns.push_back({qint32(c), m_columns[c].assignment});
    }

    std::vector<StudentLine> lines;
    for (qsizetype r = 1; r < m_table.size(); ++r) {
        if (!report(r)) {
            error->clear();
            return false;
        }
        if (m_isPointsLine[size_t(r)])
            continue;
        if (std::optional<StudentLine> line = readStudentLine(r))
            lines.push_back(std::move(*line));
    }
    findStudents(lines);

    // Each line's student: the sheet's, or a new one numbered on from them.
    std::vector<int> studentOfLine;
    studentOfLine.reserve(lines.size());
    for (const StudentLine& line : lines) {
        int student = line.existing;
        if (student < 0) {
            student = m_sheet.studentCount() + int(m_plan.newStudents.size());
            m_plan.newStudents.push_back({line.name, line.alias});
            m_plan.studentsAdded.append(line.name);
        }
        m_plan.lines.push_back({qint32(line.record), student});
        studentOfLine.push_back(student);
    }
    if (!planAllCells(lines, studentOfLine)) {
        error->clear();
        return false;
    }
    for (size_t i = 0; i < lines.size(); ++i)
        planContact(lines[i], studentOfLine[i]);

    const qint64 students = qint64(m_sheet.studentCount()) + qint64(m_plan.newStudents.size());
    const qint64 assignments =
        qint64(m_sheet.assignmentCount()) + qint64(m_plan.newAssignments.size());
    if (students > GradeSheet::maxCount || assignments > GradeSheet::maxCount) {
        *error = QStringLiteral("the import would give the sheet %1 students and %2 "
                                "assignments; a sheet holds at most %3 of each")
                     .arg(students)
                     .arg(assignments)
                     .arg(GradeSheet::maxCount);
        return false;
    }
    std::stable_sort(
        m_plan.refused.begin(), m_plan.refused.end(),
        [](const ImportPlan::Refusal& a, const ImportPlan::Refusal& b) { return a.line < b.line; });
    return true;
}

} // namespace

ScoreCell importedCell(const QString& field, bool decimalComma)
{
    bool guarded = false;
    const QString unguarded = Csv::unguardFormula(field, &guarded);
    if (guarded)
        return ScoreCell::text(unguarded);
    const QString text = field.trimmed();
    // The marks gradebooks write for an excused score, in any letter case.
    if (text.compare(u"e", Qt::CaseInsensitive) == 0 ||
        text.compare(u"ex", Qt::CaseInsensitive) == 0 ||
        text.compare(u"excused", Qt::CaseInsensitive) == 0)
        return ScoreCell::text(QStringLiteral("E"));
    if (const std::optional<double> value = fieldNumber(text, decimalComma)) {
        if (isWhole16(*value))
            return ScoreCell::whole(qint16(*value));
        return ScoreCell::real(*value);
    }
    return ScoreCell::text(text);
}

bool planImport(const GradeSheet& sheet, const Roster& roster,
                std::shared_ptr<const Csv::Table> table, ImportPlan& plan, QString* error,
                const ProgressReport& progress)
{
    ImportPlan planned;
    if (!table || table->isEmpty()) {
        *error = QStringLiteral("the file is empty; expected a head line naming the columns");
        return false;
    }
    planned.table = table;
    Planner planner(sheet, roster, *table, planned, progress);
    if (!planner.run(error))
        return false;
    plan = std::move(planned);
    return true;
}

namespace {

// Each of the steps of reading and planning counts a thousandth of
// `steps` thousandths for each thousandth of its own.
ProgressReport stepOf(const ProgressReport& progress, int number, int steps)
{
    constexpr qint64 stepSize = 1000;
    if (!progress)
        return {};
    return [&progress, number, steps](qint64 done, qint64 total) {
        return progress(number * stepSize + (total > 0 ? done * stepSize / total : 0),
                        steps * stepSize);
    };
}

} // namespace

ImportFileOutcome readImportTable(const QString& path, std::shared_ptr<const Csv::Table>& table,
                                  QString* error, const ProgressReport& progress)
{
    std::optional<QByteArray> bytes = Csv::readFile(path, error, stepOf(progress, 0, 2));
    if (!bytes)
        return error->isEmpty() ? ImportFileOutcome::Stopped : ImportFileOutcome::NotRead;
    auto read = std::make_shared<Csv::Table>();
    if (!Csv::readTable(std::move(*bytes), *read, error, stepOf(progress, 1, 2)))
        return error->isEmpty() ? ImportFileOutcome::Stopped : ImportFileOutcome::NotPlanned;
    table = std::move(read);
    return ImportFileOutcome::Planned;
}

ImportFileOutcome planImportFile(const QString& path, const GradeSheet& sheet, const Roster& roster,
                                 ImportPlan& plan, QString* error, const ProgressReport& progress)
{
    const ProgressReport reading = progress ? ProgressReport([&](qint64 done, qint64 total) {
        return progress(total > 0 ? done * 2000 / total : 0, 3000);
    })
                                            : ProgressReport();
    std::shared_ptr<const Csv::Table> table;
    const ImportFileOutcome read = readImportTable(path, table, error, reading);
    if (read != ImportFileOutcome::Planned)
        return read;
    if (!planImport(sheet, roster, table, plan, error, stepOf(progress, 2, 3)))
        return error->isEmpty() ? ImportFileOutcome::Stopped : ImportFileOutcome::NotPlanned;
    return ImportFileOutcome::Planned;
}

bool forEachImportedCell(const GradeSheet& sheet, const ImportPlan& plan,
                         const std::function<void(int, int, const ScoreCell&)>& visit,
                         const ProgressReport& progress)
{
    if (!plan.table)
        return true;
    const qint64 lines = qint64(plan.lines.size());
    for (qint64 done = 0; done < lines; ++done) {
        constexpr qint64 every = 256;
        if (progress && done % every == 0 && !progress(done, lines))
            return false;
        const ImportPlan::LineTarget& line = plan.lines[size_t(done)];
        for (const ImportPlan::ColumnTarget& column : plan.columns) {
            const CellDecision decision =
                decideCell(sheet, plan, plan.table->field(line.record, column.column), line.student,
                           column.assignment);
            if (decision.outcome == CellDecision::Outcome::Write)
                visit(line.student, column.assignment, decision.cell);
        }
    }
    return true;
}

bool applyImport(GradeSheet& sheet, Roster& roster, const ImportPlan& plan,
                 const ProgressReport& progress)
{
    if (!plan.changesSheet() && !plan.changesRoster())
        return true;
    std::vector<StudentContact> contacts = roster.contacts(sheet);
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
    sheet.resize(students + int(plan.newStudents.size()),
                 assignments + int(plan.newAssignments.size()));
    for (size_t i = 0; i < plan.newStudents.size(); ++i) {
        sheet.setStudentName(students + int(i), plan.newStudents[i].name);
        sheet.setStudentAlias(students + int(i), plan.newStudents[i].alias);
    }
    for (size_t i = 0; i < plan.newAssignments.size(); ++i) {
        sheet.setAssignmentName(assignments + int(i), plan.newAssignments[i].name);
        sheet.setAssignmentValue(assignments + int(i), plan.newAssignments[i].value);
    }
    // Each cell is decided on what it held before, which no write before it
    // touched: every line is one student's, every column one assignment's.
    const bool written = forEachImportedCell(
        sheet, plan,
        [&](int student, int assignment, const ScoreCell& cell) {
            sheet.setScore(assignment, student, cell);
        },
        progress);
    if (!written)
        return false;

    contacts.resize(size_t(sheet.studentCount()));
    for (const ImportPlan::ContactWrite& write : plan.contactWrites)
        contacts[size_t(write.student)] = write.contact;
    if (!plan.newStudents.empty()) {
        // The contacts follow their students into the sorted order.
        const std::vector<int> order = sheet.sortStudents();
        std::vector<StudentContact> sorted;
        sorted.reserve(order.size());
        for (const int from : order)
            sorted.push_back(std::move(contacts[size_t(from)]));
        contacts = std::move(sorted);
    }
    roster = roster.withContacts(sheet, contacts);
    return true;
}
