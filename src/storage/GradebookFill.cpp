/*
 * Builds the filled gradebook as a series of edits against the original bytes, using the byte
 * spans that Csv::readLayout gives each field. planFill runs one FillPlanner: findColumns pairs
 * columns with assignments, the record loop in run finds the student of a line and hands it to
 * fillLine, and comparePoints follows once the points line is known. Records and columns are
 * walked in file order because EditedBytes takes its edits from front to back. The work goes into
 * a local plan, so a failure leaves the caller's plan as it was. Reading and saving the file are
 * separate calls around planFill.
 */
#include "GradebookFill.h"

#include "AssignmentHeads.h"
#include "AtomicSave.h"
#include "CsvText.h"
#include "GradeExport.h"
#include "NumberText.h"
#include "ReasonText.h"
#include "RegularFile.h"
#include "StudentColumns.h"
#include "StudentFinder.h"

#include <QHash>

#include <map>

namespace {

const QString pointsPossibleKey = QStringLiteral("points possible");

// The file as it is written: the original bytes, with the changes made
// one after another from its start to its end.
class EditedBytes
{
public:
    explicit EditedBytes(const QByteArray& original) : m_original(original)
    {
        m_result.reserve(original.size());
    }

    // The bytes [begin, end), which start at or after the last change's
    // end, give way to `bytes`.
    void replace(qsizetype begin, qsizetype end, QByteArrayView bytes)
    {
        // `begin` must not lie before m_kept, or the slice would have a negative length. In
        // "Ann,,7" the empty second field is [4, 4): replace(4, 4, "9") copies "Ann," and adds
        // "9", then finish adds ",7", which gives "Ann,9,7".
        m_result += QByteArrayView(m_original).sliced(m_kept, begin - m_kept);
        m_result += bytes;
        m_kept = end;
    }

    QByteArray finish()
    {
        // Without edits m_kept is 0 and the whole original is copied. The result is moved out, so
        // this is the last call on the object.
        m_result += QByteArrayView(m_original).sliced(m_kept);
        return std::move(m_result);
    }

private:
    // A reference, so the original bytes must outlive this object.
    const QByteArray& m_original;
    QByteArray m_result;
    // The original's bytes before this offset are dealt with: copied or replaced.
    qsizetype m_kept = 0;
};

bool isPointsLine(const QStringList& fields)
{
    // The first field that is not blank decides: a points line may begin with blank fields, while
    // the same words further right, after a name, do not count.
    for (const QString& field : fields) {
        if (!field.trimmed().isEmpty())
            return csvKey(field) == pointsPossibleKey;
    }
    return false;
}

// Keeps references to its inputs and to the plan, which must all outlive it. One object serves one
// run: the counts and lists add to the plan, and finish() takes the bytes out of m_filled.
class FillPlanner
{
public:
    FillPlanner(const GradeSheet& sheet, const Roster& roster, const FillOptions& options,
                const QByteArray& original, const Csv::Layout& layout, FillPlan& plan)
        : m_sheet(sheet), m_roster(roster), m_options(options), m_layout(layout), m_plan(plan),
          m_decimalComma(layout.delimiter == u';'), m_filled(original)
    {
    }

    bool run(QString* error);

private:
    bool findColumns(QString* error);
    void comparePoints();
    bool fillLine(const Csv::LaidOutRecord& record, int student, QString* error);
    bool encode(const QString& field, int assignment, int student, QByteArray* bytes,
                QString* error) const;

    const GradeSheet& m_sheet;
    const Roster& m_roster;
    const FillOptions& m_options;
    const Csv::Layout& m_layout;
    FillPlan& m_plan;
    // A semicolon-separated file is taken to write 7,5 for 7.5. This governs both the scores
    // written and the point values read.
    const bool m_decimalComma;

    StudentColumns m_students;
    // Points into m_layout.records; null while no points line has been met.
    const Csv::LaidOutRecord* m_pointsLine = nullptr;
    EditedBytes m_filled;
};

bool FillPlanner::findColumns(QString* error)
{
    const QStringList& heads = m_layout.records.front().fields;
    m_students = findStudentColumns(heads);
    if (!m_students.namesStudents() && m_students.id < 0) {
        *error = QStringLiteral(
            "no column names the students; expected a head line (line 1) with a Student, Name, "
            "Student Name or Full Name column, a Last Name and a First Name column, or an ID "
            "column (SIS User ID, Student ID, ID number, OrgDefinedId, SIS Login ID, Username "
            "or ID)");
        return false;
    }

    QHash<QString, std::vector<int>> sheetAssignments;
    // Going up through the assignments keeps each name's list in sheet order, which the pairing by
    // position below relies on.
    for (int a = 0; a < m_sheet.assignmentCount(); ++a)
        sheetAssignments[m_sheet.assignmentName(a).trimmed().toCaseFolded()].push_back(a);
    QHash<QString, size_t> seen;
    std::vector<bool> inFile(size_t(m_sheet.assignmentCount()), false);
    // A missing ID column is a negative number here, which no `c` equals.
    const int chosen[] = {m_students.name, m_students.lastName, m_students.firstName,
                          m_students.id};
    for (int c = 0; c < heads.size(); ++c) {
        if (std::find(std::begin(chosen), std::end(chosen), c) != std::end(chosen))
            continue;
        for (const QString& key : assignmentKeysOfHead(heads[c])) {
            const auto found = sheetAssignments.constFind(key);
            if (found == sheetAssignments.constEnd())
                continue;
            // The k-th head of a name is the k-th assignment of that name.
            const size_t k = seen[key]++;
            // With two assignments named "Quiz" and three such heads, the heads get k = 0, 1 and
            // 2; the third has no assignment left and its column stays unfilled.
            if (k < found->size()) {
                const int a = (*found)[k];
                m_plan.columns.push_back({heads[c].trimmed(), c, a});
                inFile[size_t(a)] = true;
            }
            // The first key that the sheet knows settles the head, even when no assignment was
            // left for it. Going on could count the head under a second name as well.
            break;
        }
    }
    if (m_plan.columns.empty()) {
        if (m_sheet.assignmentCount() == 0) {
            *error = QStringLiteral("the sheet has no assignments; expected a sheet with the "
                                    "assignments of the file's columns");
            return false;
        }
        // The heads the learning systems would give the first assignment.
        const QString name = m_sheet.assignmentName(0).trimmed();
        *error = QStringLiteral("no column is one of the sheet's assignments; expected a head "
                                "such as \u201c%1\u201d, \u201c%1 (48213)\u201d, \u201c%1 "
                                "Points Grade <Numeric MaxPoints:10>\u201d or \u201cQuiz: %1 "
                                "(Real)\u201d")
                     .arg(name);
        return false;
    }
    for (int a = 0; a < m_sheet.assignmentCount(); ++a) {
        if (!inFile[size_t(a)])
            m_plan.assignmentsNotInFile.append(m_sheet.assignmentName(a));
    }
    return true;
}

// The point values the file gives the columns filled: on its Points
// Possible line, else in the head ("MaxPoints:10"). Those that are not the
// assignment's are listed, so that the teacher sees a column that may not
// be the assignment it was taken for.
void FillPlanner::comparePoints()
{
    const QStringList& heads = m_layout.records.front().fields;
    for (const FillPlan::Column& column : m_plan.columns) {
        const int c = column.column;
        // The points line may be shorter than the head line. A missing or blank field there falls
        // back to the head's own value.
        QString points = m_pointsLine && c < m_pointsLine->fields.size()
                             ? m_pointsLine->fields[c].trimmed()
                             : QString();
        if (points.isEmpty())
            points = pointsInHead(heads[c]).value_or(QString());
        QString number = points;
        // Turns "12,5" into "12.5" for the number reader; `points` keeps the file's spelling for
        // the list.
        if (m_decimalComma)
            number.replace(u',', u'.');
        double value = 0;
        const int a = column.assignment;
        // Text that does not read as a number is passed over, not listed as a difference.
        if (readStrictDecimal(number, &value) && value != m_sheet.assignmentValue(a))
            m_plan.pointsDiffer.push_back({column.head, a, points});
    }
}

bool FillPlanner::encode(const QString& field, int assignment, int student, QByteArray* bytes,
                         QString* error) const
{
    // Quoting depends on the delimiter and works on text, so it comes before the encoding.
    if (Csv::encodeText(Csv::quoteField(field, m_layout.delimiter), m_layout.encoding, bytes))
        return true;
    *error = QStringLiteral("the file is in Windows-1252, which cannot hold %1 (the score of %2 "
                            "on %3); expected a text that Windows-1252 has; nothing is filled")
                 .arg(namedInReason(field), namedInReason(m_sheet.studentName(student)),
                      namedInReason(m_sheet.assignmentName(assignment)));
    return false;
}

// Writes the student's scores into the line's fields of the columns filled.
bool FillPlanner::fillLine(const Csv::LaidOutRecord& record, int student, QString* error)
{
    const qsizetype fieldCount = record.fields.size();
    // Ordered by column, so that rbegin() is the last field to write.
    std::map<int, QByteArray> past; // fields written past the line's last one
    for (const FillPlan::Column& column : m_plan.columns) {
        const int c = column.column;
        const int a = column.assignment;
        const ScoreCell& cell = m_sheet.score(a, student);
        if (cell.isEmpty())
            continue; // an empty cell leaves the field as it is
        const QString text =
            cell.isExcused() ? m_options.excusedText : exportCellField(cell, m_decimalComma);
        // A field beyond the line's end compares as empty text. Skipping an equal field also keeps
        // its original bytes, such as quotes that quoteField might not write.
        if (text == (c < fieldCount ? record.fields[c] : QString())) {
            ++m_plan.unchanged;
            continue;
        }
        QByteArray bytes;
        if (!encode(text, a, student, &bytes, error))
            return false;
        ++m_plan.filled;
        if (c < fieldCount)
            m_filled.replace(record.spans[size_t(c)].begin, record.spans[size_t(c)].end, bytes);
        else
            past[c] = bytes;
    }
    if (!past.empty()) {
        // Empty fields up to the last one written.
        QByteArray bytes;
        // A line "Ann,5" with "9" for column 4 gets ",,,9" and becomes "Ann,5,,,9". For the
        // columns between, past[c] makes an empty entry, which adds just the delimiter.
        for (int c = int(fieldCount); c <= past.rbegin()->first; ++c)
            bytes += char(m_layout.delimiter.unicode()) + past[c];
        // An insertion: the range is empty and starts where the last field ends. It has to follow
        // the loop, which may have replaced that same field.
        const qsizetype end = record.spans.back().end;
        m_filled.replace(end, end, bytes);
    }
    return true;
}

bool FillPlanner::run(QString* error)
{
    if (!findColumns(error))
        return false;
    StudentFinder finder(m_sheet, m_roster);
    std::vector<bool> inFile(size_t(m_sheet.studentCount()), false);
    int studentLines = 0;
    // Record 0 is the head line, which findColumns has read.
    for (size_t r = 1; r < m_layout.records.size(); ++r) {
        const Csv::LaidOutRecord& record = m_layout.records[r];
        if (isPointsLine(record.fields)) {
            // The first points line gives the values; a later one is still skipped, so it is not
            // taken for a student's.
            if (!m_pointsLine)
                m_pointsLine = &record;
            continue;
        }
        const QString name =
            m_students.namesStudents() ? m_students.nameOf(record.fields) : QString();
        const QString id = plainFieldAt(record.fields, m_students.id);
        if (name.isEmpty() && id.isEmpty())
            continue; // no student's line
        // Counted before the matching, so lines that match no student count towards the limit too.
        if (++studentLines > GradeSheet::maxCount) {
            *error = QStringLiteral("the file has more than %1 lines of students; expected the "
                                    "gradebook of a class, which a sheet has room for")
                         .arg(GradeSheet::maxCount);
            return false;
        }
        QString reason;
        const int student = finder.find(name, id, &reason);
        if (student < 0) {
            m_plan.linesNotMatched.push_back({record.line, reason});
            continue;
        }
        // Marked whatever fillLine writes: a student whose cells are all empty is still in the
        // file.
        inFile[size_t(student)] = true;
        if (!fillLine(record, student, error))
            return false;
    }
    for (int s = 0; s < m_sheet.studentCount(); ++s) {
        if (!inFile[size_t(s)])
            m_plan.studentsNotInFile.append(m_sheet.studentName(s));
    }
    // Waits for the end of the loop because the points line may stand anywhere below the heads.
    comparePoints();
    m_plan.filledBytes = m_filled.finish();
    return true;
}

} // namespace

std::optional<QByteArray> readGradebookFile(const QString& path, QString* error)
{
    // Asks for one byte more than allowed, so that a file of exactly the limit can be told from a
    // larger one.
    std::optional<QByteArray> bytes = readRegularFile(path, maxGradebookBytes + 1, error);
    if (bytes && bytes->size() > maxGradebookBytes) {
        *error = QStringLiteral("the file is larger than %1 MiB; expected the gradebook file of "
                                "a class, which is far smaller")
                     .arg(maxGradebookBytes / (1024 * 1024));
        return std::nullopt;
    }
    return bytes;
}

bool planFill(const QByteArray& gradebook, const GradeSheet& sheet, const Roster& roster,
              const FillOptions& options, FillPlan& plan, QString* error)
{
    Csv::Layout layout;
    if (!Csv::readLayout(gradebook, layout, error))
        return false;
    // A run that fails midway has already added columns and counts; they are dropped with this
    // local plan.
    FillPlan planned;
    FillPlanner planner(sheet, roster, options, gradebook, layout, planned);
    if (!planner.run(error))
        return false;
    plan = std::move(planned);
    return true;
}

bool writeFilledGradebook(const QString& path, const FillPlan& plan, QString* error)
{
    return saveBytesAtomically(path, plan.filledBytes, error);
}
