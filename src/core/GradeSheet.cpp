#include "GradeSheet.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <numeric>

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
    for (auto& column : m_scores)
        column.push_back(ScoreCell::whole(0));
}

void GradeSheet::removeStudent(int s)
{
    m_stamp.clear();
    m_studentNames.erase(m_studentNames.begin() + s);
    m_studentAliases.erase(m_studentAliases.begin() + s);
    for (auto& column : m_scores)
        column.erase(column.begin() + s);
}

void GradeSheet::appendAssignment(const QString& name, qint16 value)
{
    m_stamp.clear();
    m_assignmentNames.push_back(name);
    m_assignmentValues.push_back(value);
    m_scores.emplace_back(m_studentNames.size(), ScoreCell::whole(0));
}

void GradeSheet::removeAssignment(int a)
{
    m_stamp.clear();
    m_assignmentNames.erase(m_assignmentNames.begin() + a);
    m_assignmentValues.erase(m_assignmentValues.begin() + a);
    m_scores.erase(m_scores.begin() + a);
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
    m_scores.resize(assignments);
    for (auto& column : m_scores)
        column.resize(students);
}

void GradeSheet::takeStudentsFrom(const GradeSheet& other)
{
    m_stamp.clear();
    m_title = other.m_title;
    m_studentNames = other.m_studentNames;
    m_studentAliases = other.m_studentAliases;
    for (auto& column : m_scores)
        column.assign(m_studentNames.size(), ScoreCell());
}

void GradeSheet::sortStudents()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    sortStudents(collator);
}

void GradeSheet::sortStudents(const QCollator& collator)
{
    const int count = studentCount();
    if (count < 2)
        return;

    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    for (const QString& name : m_studentNames)
        keys.push_back(collator.sortKey(name));

    // Inserting each student in front of the first one whose name is not
    // smaller gives an ascending order in which equal names stand in the
    // reverse of their previous order: a stable sort of the reversed list.
    std::vector<int> order(count);
    std::iota(order.rbegin(), order.rend(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });

    // Students without a name go behind all named ones.
    std::stable_partition(order.begin(), order.end(),
                          [&](int s) { return !m_studentNames[s].isEmpty(); });

    permuteStudents(order);
}

namespace {

// Puts entry order[p] of `list` at place p. Entries are moved, not copied,
// through a scratch list that the caller keeps for the next list of the same
// kind, so a sort allocates one list of cells, not one per assignment.
// The entries are read in no order the processor can foresee, so each one is
// asked for a few places ahead of its move.
template <typename T>
void permute(std::vector<T>& list, const std::vector<int>& order, std::vector<T>& scratch)
{
    constexpr size_t ahead = 16;
    const size_t count = order.size();
    scratch.resize(list.size());
    for (size_t p = 0; p < count; ++p) {
        if (p + ahead < count)
            __builtin_prefetch(&list[size_t(order[p + ahead])]);
        scratch[p] = std::move(list[size_t(order[p])]);
    }
    list.swap(scratch);
}

} // namespace

void GradeSheet::permuteStudents(const std::vector<int>& order)
{
    m_stamp.clear();
    std::vector<QString> texts;
    permute(m_studentNames, order, texts);
    permute(m_studentAliases, order, texts);
    std::vector<ScoreCell> cells;
    for (auto& column : m_scores)
        permute(column, order, cells);
}
