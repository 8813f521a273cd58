#include "GradeSheet.h"

#include "NameOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <atomic>

namespace {

// Makes the list anew in the new order, place p getting the item from place
// order[p]. Each place is filled on its own, so the moves need not wait on
// each other's memory as they would going round the order's cycles in place.
template <typename T> void reorder(std::vector<T>& list, const std::vector<int>& order)
{
    std::vector<T> moved;
    moved.reserve(order.size());
    for (const int from : order)
        moved.push_back(std::move(list[size_t(from)]));
    list = std::move(moved);
}

} // namespace

quint64 GradeSheet::ContentStamp::get() const
{
    static std::atomic<quint64> lastStamp{0};
    if (m_value == 0)
        m_value = ++lastStamp;
    return m_value;
}

void GradeSheet::ContentStamp::noteTrackedCell(CellPosition cell, const ScoreCell& before)
{
    if (m_value != 0) {
        // The first change since the stamp was asked for: the cells count
        // from that content.
        m_cellsBase = m_value;
        m_cellCount = 0;
        m_value = 0;
    }
    if (m_cellsBase == 0)
        return;
    const auto end = m_cells.begin() + m_cellCount;
    if (std::any_of(m_cells.begin(), end,
                    [&cell](const ChangedCell& changed) { return changed.position == cell; }))
        return; // what it held at the stamp is noted already
    if (m_cellCount == trackedCells) {
        m_cellsBase = 0;
        return;
    }
    m_cells[size_t(m_cellCount++)] = {cell, before};
}

std::optional<GradeSheet::ChangedCells> GradeSheet::ContentStamp::cellsSince(quint64 stamp) const
{
    if (stamp == 0)
        return std::nullopt;
    if (stamp == m_value)
        return ChangedCells(); // nothing changed since
    if (stamp != m_cellsBase)
        return std::nullopt;
    return ChangedCells(m_cells.begin(), m_cells.begin() + m_cellCount);
}

void GradeSheet::appendStudent(const QString& name, const QString& alias, const ScoreCell& fill)
{
    m_stamp.clear();
    m_studentNames.push_back(name);
    m_studentAliases.push_back(alias);
    m_scores.emplace_back(qsizetype(m_assignmentNames.size()), fill);
}

void GradeSheet::removeStudent(int s)
{
    m_stamp.clear();
    m_studentNames.erase(m_studentNames.begin() + s);
    m_studentAliases.erase(m_studentAliases.begin() + s);
    m_scores.erase(m_scores.begin() + s);
}

void GradeSheet::appendAssignment(const QString& name, qint16 value, const ScoreCell& fill)
{
    m_stamp.clear();
    m_assignmentNames.push_back(name);
    m_assignmentValues.push_back(value);
    for (auto& row : m_scores)
        row.push_back(fill);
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

std::vector<int> GradeSheet::sortStudents()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return sortStudents(collator);
}

std::vector<int> GradeSheet::sortStudents(const QCollator& collator)
{
    if (studentCount() < 2)
        return std::vector<int>(size_t(studentCount()), 0);
    std::vector<int> order = orderByName(m_studentNames, collator);
    permuteStudents(order);
    return order;
}

// The student at place p comes from place order[p].
void GradeSheet::permuteStudents(const std::vector<int>& order)
{
    m_stamp.clear();
    reorder(m_studentNames, order);
    reorder(m_studentAliases, order);
    reorder(m_scores, order);
}
