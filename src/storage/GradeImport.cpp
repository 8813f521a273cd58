#include "GradeImport.h"

#include "AskAhead.h"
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

// Heads and names are matched trimmed and without regard to case. A text of
// plain ASCII, as most names are, folds by its letters A to Z alone.
QString keyOf(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (!std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return trimmed.toString().toCaseFolded();
    QString key(trimmed.size(), Qt::Uninitialized);
    std::transform(trimmed.begin(), trimmed.end(), key.begin(), [](QChar c) {
        return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    });
    return key;
}

QString fieldAt(const Csv::Fields& fields, qsizetype column)
{
    return column < fields.size() ? fields[column] : QString();
}

// The same without a copy, for the cells.
QStringView fieldViewAt(const Csv::Fields& fields, qsizetype column)
{
    return column < fields.size() ? fields.view(column) : QStringView();
}

// Nothing but blanks, as trimmed() leaves nothing of: asked of every field.
bool isBlank(QStringView field)
{
    return std::all_of(field.begin(), field.end(), [](QChar c) { return c.isSpace(); });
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

// Whether the field is what export writes for the cell (with the formula
// guard), with either decimal mark. Compared where it stands: most fields of
// an import are scores that the sheet holds already.
bool isExportOf(QStringView field, const ScoreCell& cell)
{
    const auto sameAscii = [field](const char* text, qsizetype length) {
        if (field.size() != length)
            return false;
        for (qsizetype i = 0; i < length; ++i) {
            const bool point = text[i] == '.' && field[i] == u',';
            if (field[i] != QLatin1Char(text[i]) && !point)
                return false;
        }
        return true;
    };
    switch (cell.kind()) {
    case ScoreCell::Kind::Empty:
        return field.isEmpty();
    case ScoreCell::Kind::Whole: {
        char digits[8];
        return sameAscii(
            digits, std::to_chars(digits, digits + sizeof digits, cell.wholeValue()).ptr - digits);
    }
    case ScoreCell::Kind::Real: {
        char text[numberTextCapacity];
        return sameAscii(text, writeNumberText(cell.realValue(), text));
    }
    case ScoreCell::Kind::Text: {
        const QString& text = cell.textValue();
        return Csv::needsFormulaGuard(text) ? field.size() == text.size() + 1 &&
                                                  field.front() == u'\'' && field.sliced(1) == text
                                            : field == text;
    }
    }
    return false;
}

// The heads of the figures export writes, which are worked out, not read.
const QSet<QString> workedOutHeads{QStringLiteral("points earned"),
                                   QStringLiteral("points possible"), QStringLiteral("percent"),
                                   QStringLiteral("grade"), QStringLiteral("rank")};

const QString pointsPossibleKey = QStringLiteral("points possible");

// A line whose first field (without the formula guard) is Points Possible,
// matched as keyOf matches, on the field where it stands: every line is asked.
bool isPointsLine(const Csv::Record& record)
{
    QStringView first = fieldViewAt(record.fields, 0);
    if (first.size() >= 2 && first.front() == u'\'' && Csv::needsFormulaGuard(first.sliced(1)))
        first = first.sliced(1);
    return first.trimmed().compare(pointsPossibleKey, Qt::CaseInsensitive) == 0;
}

// Whether two texts have the same key: compared trimmed, folded as keyOf
// folds them.
bool sameKey(const QString& a, const QString& b)
{
    return QStringView(a).trimmed().compare(QStringView(b).trimmed(), Qt::CaseInsensitive) == 0;
}

// The hash of keyOf(text), without making the key of a short ASCII text.
size_t keyHash(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    std::array<char16_t, 128> folded;
    if (trimmed.size() > qsizetype(folded.size()) ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return qHash(keyOf(text));
    std::transform(trimmed.begin(), trimmed.end(), folded.begin(), [](QChar c) {
        return c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + (u'a' - u'A')) : c.unicode();
    });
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
    const Csv::Record* record = nullptr;
    QString name;
    QString alias;
    QString id;        // the school ID, when the file gives one
    QString email;     // likewise
    int existing = -1; // the sheet's student, or -1 for a new one
    QString newKey;    // a new student's name and alias: lines of one key are for one student
};

class Planner
{
public:
    Planner(const GradeSheet& sheet, const Roster& roster, const Csv::Table& table,
            ImportPlan& plan)
        : m_sheet(sheet), m_contacts(roster.contacts(sheet)), m_table(table), m_plan(plan),
          m_decimalComma(table.delimiter == u';')
    {
    }

    bool run(QString* error);

private:
    bool readHeads(QString* error);
    void findPointsLine();
    void placeAssignments();
    std::optional<StudentLine> readStudentLine(const Csv::Record& record);
    void findStudents(std::vector<StudentLine>& lines);
    // The cells of one line, planned into `into` (its writes, changes and
    // refusals): the lines are planned in parts at the same time.
    void planCells(const StudentLine& line, int student, ImportPlan& into) const;
    void planAllCells(const std::vector<StudentLine>& lines, const std::vector<int>& students);
    void planContact(const StudentLine& line, int student);
    void refuse(int line, const QString& reason) { m_plan.refused.push_back({line, reason}); }

    const GradeSheet& m_sheet;
    const std::vector<StudentContact> m_contacts; // of the sheet's students
    const Csv::Table& m_table;
    ImportPlan& m_plan;
    const bool m_decimalComma;

    std::vector<Column> m_columns;
    StudentColumns m_students;
    const Csv::Record* m_pointsLine = nullptr;
};

bool Planner::readHeads(QString* error)
{
    const QStringList heads = m_table.records.front().fields.toList();
    m_students = findStudentColumns(heads);
    if (!m_students.namesStudents()) {
        *error = QStringLiteral("no column names the students; expected a head line with a "
                                "Student, Name, Student Name or Full Name column, or with a "
                                "Last Name and a First Name column");
        return false;
    }
    // Only the first column of each kind is read; the others are not, and
    // neither are the figures that are worked out.
    const int chosen[] = {m_students.name, m_students.lastName, m_students.firstName,
                          m_students.id,   m_students.email,    m_students.alias};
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

void Planner::findPointsLine()
{
    for (size_t r = 1; r < m_table.records.size(); ++r) {
        const Csv::Record& record = m_table.records[r];
        if (!isPointsLine(record))
            continue;
        if (!m_pointsLine) {
            m_pointsLine = &record;
        } else {
            refuse(record.line, QStringLiteral("a second Points Possible line; the point "
                                               "values are read from line %1")
                                    .arg(m_pointsLine->line));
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

    const int headLine = m_table.records.front().line;
    const int pointsLine = m_pointsLine ? m_pointsLine->line : 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        Column& column = m_columns[c];
        if (column.role != Role::Assignment)
            continue;
        const QString points =
            m_pointsLine ? fieldAt(m_pointsLine->fields, qsizetype(c)).trimmed() : QString();
        const std::optional<double> value = fieldNumber(points, m_decimalComma);
        if (column.head.isEmpty()) {
            // A column without a head is read by no one; it is only worth
            // telling about when it holds something.
            column.role = Role::Skipped;
            for (size_t r = 1; r < m_table.records.size(); ++r) {
                if (!isBlank(fieldViewAt(m_table.records[r].fields, qsizetype(c))))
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

std::optional<StudentLine> Planner::readStudentLine(const Csv::Record& record)
{
    const Csv::Fields& fields = record.fields;
    qsizetype used = fields.size();
    while (used > 0 && isBlank(fields.view(used - 1)))
        --used;
    if (used > qsizetype(m_columns.size())) {
        refuse(record.line,
               QStringLiteral("the line has %1 fields but the head line has %2; a field that "
                              "holds the delimiter must be in double quotes")
                   .arg(used)
                   .arg(m_columns.size()));
        return std::nullopt;
    }

    StudentLine line;
    line.record = &record;
    line.name = m_students.nameOf(fields);
    line.alias = plainFieldAt(fields, m_students.alias);
    line.id = plainFieldAt(fields, m_students.id);
    line.email = plainFieldAt(fields, m_students.email);
    if (line.name.isEmpty()) {
        refuse(record.line, QStringLiteral("the line has no student name"));
        return std::nullopt;
    }
    for (const auto& [what, text] : {std::pair{QStringLiteral("the name"), line.name},
                                     std::pair{QStringLiteral("the alias"), line.alias}}) {
        if (const std::optional<QString> reason =
                unstorable(what, text, RecordFormat::maxTextBytes)) {
            refuse(record.line, *reason);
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
    const auto refused = [](const StudentLine& line) { return line.record == nullptr; };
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
                refuse(line.record->line,
                       QStringLiteral("the sheet has %1 students named %2, and %3")
                           .arg(sameName.size())
                           .arg(namedInReason(line.name),
                                fileGivesAliases
                                    ? QStringLiteral("their aliases do not tell which one this is")
                                    : QStringLiteral("the file gives no alias to tell which")));
                line.record = nullptr;
                continue;
            }
        } else if (candidates.empty() && fileGivesAliases &&
                   !QStringView(line.alias).trimmed().isEmpty()) {
            candidates = studentsWithAlias(line.alias);
            if (candidates.size() > 1) {
                refuse(line.record->line,
                       QStringLiteral("%1 students of the sheet have the alias %2, and none "
                                      "the name %3")
                           .arg(candidates.size())
                           .arg(namedInReason(line.alias), namedInReason(line.name)));
                line.record = nullptr;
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
        const QString number = QString::number(line.record->line);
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
        refuse(line.record->line,
               QStringLiteral("lines %1 and %2 are for the same student %3; none of them is "
                              "imported")
                   .arg(numbers.join(QStringLiteral(", ")), last, namedInReason(student)));
        line.record = nullptr;
    }
    std::erase_if(lines, refused);
}

void Planner::planCells(const StudentLine& line, int student, ImportPlan& into) const
{
    const bool existingStudent = line.existing >= 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Column& column = m_columns[c];
        if (column.role != Role::Assignment)
            continue;
        const QStringView field = fieldViewAt(line.record->fields, qsizetype(c));
        if (isBlank(field))
            continue; // an empty field never overwrites a score
        const int a = column.assignment;
        const bool existingCell = existingStudent && a < m_sheet.assignmentCount();
        if (existingCell) {
            // The text export writes for the cell (with either decimal mark)
            // stands for the cell itself, so export and import change nothing.
            if (isExportOf(field, m_sheet.score(a, student)))
                continue;
        }
        const ScoreCell cell = importedCell(field.toString(), m_decimalComma);
        const QString assignmentName =
            a < m_sheet.assignmentCount()
                ? m_sheet.assignmentName(a)
                : m_plan.newAssignments[size_t(a - m_sheet.assignmentCount())].name;
        if (cell.kind() == ScoreCell::Kind::Text) {
            if (const std::optional<QString> reason = unstorable(
                    QStringLiteral("the score"), cell.textValue(), RecordFormat::maxTaggedTextBytes,
                    QStringLiteral("of %1 on %2")
                        .arg(namedInReason(line.name), namedInReason(assignmentName)))) {
                into.refused.push_back(
                    {line.record->line, *reason + QStringLiteral("; the other scores of the "
                                                                 "line are imported")});
                continue;
            }
        }
        if (existingCell) {
            const ScoreCell& held = m_sheet.score(a, student);
            if (cell == held)
                continue;
            if (!held.isEmpty()) {
                into.scoresChanged.push_back({m_sheet.studentName(student), assignmentName,
                                              held.displayText(), cell.displayText()});
            }
        }
        into.writes.push_back({student, a, cell});
        ++into.scoresSet;
    }
}

// Most of an import's work on a large file is comparing its fields with the
// cells: the lines are split in a few parts, each planned on a thread of its
// own into a plan of its own, and the parts joined in the order of the lines,
// so the plan is the one the lines give one after the other.
void Planner::planAllCells(const std::vector<StudentLine>& lines, const std::vector<int>& students)
{
    constexpr size_t linesPerPart = 4096;
    const size_t parts =
        std::clamp<size_t>(lines.size() / linesPerPart, 1,
                           std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    std::vector<ImportPlan> planned(parts);
    const auto planPart = [&](size_t part) {
        const size_t end = lines.size() * (part + 1) / parts;
        // The cells that the lines a little ahead compare are asked for early:
        // the cells four lines ahead, their texts two ahead, the texts'
        // characters one ahead.
        const auto studentOfLine = [&](size_t i) { return i < end ? lines[i].existing : -1; };
        for (size_t i = lines.size() * part / parts; i < end; ++i) {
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
    for (ImportPlan& part : planned) {
        std::move(part.writes.begin(), part.writes.end(), std::back_inserter(m_plan.writes));
        std::move(part.scoresChanged.begin(), part.scoresChanged.end(),
                  std::back_inserter(m_plan.scoresChanged));
        std::move(part.refused.begin(), part.refused.end(), std::back_inserter(m_plan.refused));
        m_plan.scoresSet += part.scoresSet;
    }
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
            refuse(line.record->line,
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
    m_plan = ImportPlan();
    if (!readHeads(error))
        return false;
    findPointsLine();
    placeAssignments();

    std::vector<StudentLine> lines;
    lines.reserve(m_table.records.size());
    for (size_t r = 1; r < m_table.records.size(); ++r) {
        const Csv::Record& record = m_table.records[r];
        if (&record == m_pointsLine || isPointsLine(record))
            continue;
        if (std::optional<StudentLine> line = readStudentLine(record))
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
        studentOfLine.push_back(student);
    }
    planAllCells(lines, studentOfLine);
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

bool planImport(const GradeSheet& sheet, const Roster& roster, const Csv::Table& table,
                ImportPlan& plan, QString* error)
{
    ImportPlan planned;
    if (table.records.empty()) {
        *error = QStringLiteral("the file is empty; expected a head line naming the columns");
        return false;
    }
    Planner planner(sheet, roster, table, planned);
    if (!planner.run(error))
        return false;
    plan = std::move(planned);
    return true;
}

void applyImport(GradeSheet& sheet, Roster& roster, const ImportPlan& plan)
{
    if (!plan.changesSheet() && !plan.changesRoster())
        return;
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
    for (const ImportPlan::CellWrite& write : plan.writes)
        sheet.setScore(write.assignment, write.student, write.cell);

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
}
