#include "GradeSheet.h"

#include "NameOrder.h"

#include <QCollator>
#include <QLocale>

#include <atomic>

quint64 GradeSheet::ContentStamp::get() const
{
    static std::atomic<quint64> lastStamp{0};
    if (m_value == 0)
        m_value = ++lastStamp;
    return m_value;
}

void GradeSheet::appendStudent(const QString& name, const QString& alias)
{
    m_stamp.clear();
    m_studentNames.push_back(name);
    m_studentAliases.push_back(alias);
    m_scores.emplace_back(qsizetype(m_assignmentNames.size()), ScoreCell::whole(0));
}

void GradeSheet::removeStudent(int s)
{
    m_stamp.clear();
    m_studentNames.erase(m_studentNames.begin() + s);
    m_studentAliases.erase(m_studentAliases.begin() + s);
    m_scores.erase(m_scores.begin() + s);
}

void GradeSheet::appendAssignment(const QString& name, qint16 value)
{
    m_stamp.clear();
    m_assignmentNames.push_back(name);
    m_assignmentValues.push_back(value);
    for (auto& row : m_scores)
        row.push_back(ScoreCell::whole(0));
}

void GradeSheet::removeAssignment(int a)
{
    m_stamp.clear();
    m_assignmentNames.erase(m_assignmentNames.begin() + a);
    m_assignmentValues.erase(m_assignmentValues.begin() + a);
    for (auto& row : m_scores)
        row.erase(row.begin() + a);
}

void GradeSheet::clear()
{
    resize(0, 0);
}

void GradeSheet::resize(int students, int assignments)
{
    m_stamp.clear();
    m_studentNames.resize(students);
    m_studentAliases.resize(students);
    m_assignmentNames.resize(assignments);
    m_assignmentValues.resize(assignments, 0);
    m_scores.resize(students);
    // A list that grows by resizing keeps room to grow further; a sheet
    // sized to what it holds keeps none.
    for (auto& row : m_scores) {
        if (row.capacity() < assignments)
            row.reserve(assignments);
        row.resize(assignments);
    }
}

void GradeSheet::takeStudentsFrom(const GradeSheet& other)
{
    m_stamp.clear();
    m_title = other.m_title;
    m_studentNames = other.m_studentNames;
    m_studentAliases = other.m_studentAliases;
    m_scores.assign(m_studentNames.size(), QList<ScoreCell>(qsizetype(m_assignmentNames.size())));
}

void GradeSheet::sortStudents()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    sortStudents(collator);
}

void GradeSheet::sortStudents(const QCollator& collator)
{
    if (studentCount() < 2)
        return;
    permuteStudents(orderByName(m_studentNames, collator));
}

// The student at place p comes from place order[p]. Each cycle of the
// order is followed through the lists in place, so no list is copied and no
// memory is asked for but one mark per student.
void GradeSheet::permuteStudents(const std::vector<int>& order)
{
    m_stamp.clear();
    std::vector<bool> placed(order.size());
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        QString name = std::move(m_studentNames[start]);
        QString alias = std::move(m_studentAliases[start]);
        QList<ScoreCell> scores = std::move(m_scores[start]);
        size_t p = start;
        for (;;) {
            placed[p] = true;
            const size_t from = size_t(order[p]);
            if (from == start)
                break;
            m_studentNames[p] = std::move(m_studentNames[from]);
            m_studentAliases[p] = std::move(m_studentAliases[from]);
            m_scores[p] = std::move(m_scores[from]);
            p = from;
        }
        m_studentNames[p] = std::move(name);
        m_studentAliases[p] = std::move(alias);
        m_scores[p] = std::move(scores);
    }
}
