#include "GradeImport.h"

#include "CsvFile.h"
#include "GradeExport.h"
#include "NumberText.h"
#include "ReasonText.h"
#include "RecordFormat.h"
#include "RecordText.h"
#include "StudentColumns.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

enum class Role { Student, Assignment, Ignored, Skipped };

struct Column
{
    Role role = Role::Ignored;
    QString head;        // trimmed, without a formula guard
    int assignment = -1; // Role::Assignment: the sheet's index, or past its count for a new one
};

QString keyOf(const QString& text)
{
    return text.trimmed().toCaseFolded();
}

// Why `text` cannot be stored in a record of `maxBytes` bytes, or nothing.
// The reason reads "<what> <text> <whose> ...".
std::optional<QString> unstorable(const QString& what, const QString& text, int maxBytes,
                                  const QString& whose = QString())
{
    const RecordText::Fit fit = RecordText::check(text, maxBytes);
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

// The heads of the figures export writes, which are worked out, not read.
const QSet<QString> workedOutHeads{QStringLiteral("points earned"),
                                   QStringLiteral("points possible"), QStringLiteral("percent"),
                                   QStringLiteral("grade"), QStringLiteral("rank")};

const QString pointsPossibleKey = QStringLiteral("points possible");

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
    QString key;       // lines of the same key are for the same student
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
        const ScoreCell& held = sheet.score(assignment, student);
        // The text export writes for the cell (with either decimal mark)
        // stands for the cell itself, so export and import change nothing.
        if (field == exportCellField(held, false) || field == exportCellField(held, true))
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
    void findStudents(std::vector<StudentLine>& lines);
    void planCells(const StudentLine& line, int student);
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
    qsizetype m_pointsLine = -1; // the record of the point values, if any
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
    for (qsizetype r = 1; r < m_table.size(); ++r) {
        if (keyOf(Csv::unguardFormula(m_table.field(r, 0))) != pointsPossibleKey)
            continue;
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
    const QStringList fields = m_table.fields(record);
    const int number = m_table.line(record);
    qsizetype used = fields.size();
    while (used > 0 && fields[used - 1].trimmed().isEmpty())
        --used;
    if (used > qsizetype(m_columns.size())) {
        refuse(number,
               QStringLiteral("the line has %1 fields but the head line has %2; a field that "
                              "holds the delimiter must be in double quotes")
                   .arg(used)
                   .arg(m_columns.size()));
        return std::nullopt;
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
    QHash<QString, std::vector<int>> byName;
    QHash<QString, std::vector<int>> byAlias;
    for (int s = 0; s < m_sheet.studentCount(); ++s) {
        byName[keyOf(m_sheet.studentName(s))].push_back(s);
        if (!m_sheet.studentAlias(s).trimmed().isEmpty())
            byAlias[keyOf(m_sheet.studentAlias(s))].push_back(s);
    }
    const bool fileGivesAliases = m_students.alias >= 0;

    std::vector<StudentLine> found;
    for (StudentLine& line : lines) {
        const QString nameKey = keyOf(line.name);
        const QString aliasKey = keyOf(line.alias);
        std::vector<int> candidates = byName.value(nameKey);
        if (candidates.size() > 1) {
            std::erase_if(candidates, [&](int s) {
                return !fileGivesAliases || keyOf(m_sheet.studentAlias(s)) != aliasKey;
            });
            if (candidates.size() != 1) {
                refuse(line.number,
                       QStringLiteral("the sheet has %1 students named %2, and %3")
                           .arg(byName.value(nameKey).size())
                           .arg(namedInReason(line.name),
                                fileGivesAliases
                                    ? QStringLiteral("their aliases do not tell which one this is")
                                    : QStringLiteral("the file gives no alias to tell which")));
                continue;
            }
        } else if (candidates.empty() && fileGivesAliases && !aliasKey.isEmpty()) {
            candidates = byAlias.value(aliasKey);
            if (candidates.size() > 1) {
                refuse(line.number,
                       QStringLiteral("%1 students of the sheet have the alias %2, and none "
                                      "the name %3")
                           .arg(candidates.size())
                           .arg(namedInReason(line.alias), namedInReason(line.name)));
                continue;
            }
        }
        if (candidates.size() == 1) {
            line.existing = candidates.front();
            line.key = QStringLiteral("sheet %1").arg(line.existing);
        } else {
            line.key = QStringLiteral("new %1\n%2").arg(nameKey, aliasKey);
        }
        found.push_back(std::move(line));
    }

    std::map<QString, std::vector<int>> linesOf; // key -> line numbers
    for (const StudentLine& line : found)
        linesOf[line.key].push_back(line.number);
    lines.clear();
    for (StudentLine& line : found) {
        const std::vector<int>& same = linesOf[line.key];
        if (same.size() == 1) {
            lines.push_back(std::move(line));
            continue;
        }
        QStringList numbers;
        for (int number : same)
            numbers.append(QString::number(number));
        const QString last = numbers.takeLast();
        const QString student = line.existing >= 0 ? m_sheet.studentName(line.existing) : line.name;
        refuse(line.number,
               QStringLiteral("lines %1 and %2 are for the same student %3; none of them is "
                              "imported")
                   .arg(numbers.join(QStringLiteral(", ")), last, namedInReason(student)));
    }
}

void Planner::planCells(const StudentLine& line, int student)
{
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Column& column = m_columns[c];
        if (column.role != Role::Assignment)
            continue;
        const int a = column.assignment;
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
            refuse(line.number, reason.value_or(QString()) +
                                    QStringLiteral("; the other scores of the line are imported"));
            continue;
        }
        case CellDecision::Outcome::Write:
            break;
        }
        if (student < m_sheet.studentCount() && a < m_sheet.assignmentCount()) {
            const ScoreCell& held = m_sheet.score(a, student);
            if (!held.isEmpty()) {
                m_plan.scoresChanged.push_back({m_sheet.studentName(student),
                                                m_sheet.assignmentName(a), held.displayText(),
                                                decision.cell.displayText()});
            }
        }
        ++m_plan.scoresSet;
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
        if (r == m_pointsLine ||
            keyOf(Csv::unguardFormula(m_table.field(r, 0))) == pointsPossibleKey)
            continue;
        if (std::optional<StudentLine> line = readStudentLine(r))
            lines.push_back(std::move(*line));
    }
    findStudents(lines);

    for (const StudentLine& line : lines) {
        if (!report(m_table.size() + line.record)) {
            error->clear();
            return false;
        }
        int student = line.existing;
        if (student < 0) {
            student = m_sheet.studentCount() + int(m_plan.newStudents.size());
            m_plan.newStudents.push_back({line.name, line.alias});
            m_plan.studentsAdded.append(line.name);
        }
        m_plan.lines.push_back({qint32(line.record), student});
        planCells(line, student);
        planContact(line, student);
    }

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

ImportFileOutcome planImportFile(const QString& path, const GradeSheet& sheet, const Roster& roster,
                                 ImportPlan& plan, QString* error, const ProgressReport& progress)
{
    // Each step counts a thousandth of the whole for each thousandth of its own.
    constexpr qint64 stepSize = 1000;
    auto step = [&](int number) -> ProgressReport {
        if (!progress)
            return {};
        return [&progress, number](qint64 done, qint64 total) {
            return progress(number * stepSize + (total > 0 ? done * stepSize / total : 0),
                            3 * stepSize);
        };
    };
    std::optional<QByteArray> bytes = Csv::readFile(path, error, step(0));
    if (!bytes)
        return error->isEmpty() ? ImportFileOutcome::Stopped : ImportFileOutcome::NotRead;
    auto table = std::make_shared<Csv::Table>();
    if (!Csv::readTable(std::move(*bytes), *table, error, step(1)) ||
        !planImport(sheet, roster, table, plan, error, step(2)))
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
