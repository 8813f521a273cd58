#pragma once

#include "ScoreCell.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QCollator;

// One class's grade sheet: its title, the students (rows), the assignments
// (columns, each with a name and a point value) and one score cell for every
// pair of assignment and student.
//
// Indices in this API start at 0: student s is the teacher's student number
// s + 1, assignment a is assignment number a + 1. The teacher's numbers are
// positions, so removing an entry renumbers the later ones.
//
// Invariants: every student has a name, an alias and one cell per
// assignment; every assignment has a name, a point value and one cell per
// student. A student's name, alias and cells always move together.
class GradeSheet
{
public:
    static constexpr int maxCount = 32767; // both counts are stored in 16 bits

    int studentCount() const { return int(m_studentNames.size()); }
    int assignmentCount() const { return int(m_assignmentNames.size()); }

    const QString& title() const { return m_title; }
    void setTitle(const QString& title)
    {
        m_stamp.clear();
        m_title = title;
    }

    const QString& studentName(int s) const { return m_studentNames[s]; }
    const QString& studentAlias(int s) const { return m_studentAliases[s]; }
    void setStudentName(int s, const QString& name)
    {
        m_stamp.clear();
        m_studentNames[s] = name;
    }
    void setStudentAlias(int s, const QString& alias)
    {
        m_stamp.clear();
        m_studentAliases[s] = alias;
    }

    const QString& assignmentName(int a) const { return m_assignmentNames[a]; }
    qint16 assignmentValue(int a) const { return m_assignmentValues[a]; }
    void setAssignmentName(int a, const QString& name)
    {
        m_stamp.clear();
        m_assignmentNames[a] = name;
    }
    void setAssignmentValue(int a, qint16 value)
    {
        m_stamp.clear();
        m_assignmentValues[a] = value;
    }

    const ScoreCell& score(int a, int s) const { return m_scores[s][a]; }
    void setScore(int a, int s, const ScoreCell& cell)
    {
        m_stamp.noteCell({a, s}, m_scores[s][a]);
        m_scores[s][a] = cell;
    }
    // All cells of student s, in assignment order.
    const QList<ScoreCell>& studentScores(int s) const { return m_scores[s]; }

    // A new last student whose cell in every assignment is `fill` (by
    // default the whole number 0).
    void appendStudent(const QString& name, const QString& alias,
                       const ScoreCell& fill = ScoreCell::whole(0));
    // Student s leaves; the later students move up one place with their cells.
    void removeStudent(int s);
    // A new last assignment whose cell for every student is `fill` (by
    // default the whole number 0).
    void appendAssignment(const QString& name, qint16 value,
                          const ScoreCell& fill = ScoreCell::whole(0));
    // Assignment a leaves; the later assignments move left one place.
    void removeAssignment(int a);

    // No students and no assignments; the title stays.
    void clear();
    // Sizes every list to the given counts: existing entries keep their
    // values, new names are empty, new point values 0, new cells empty.
    void resize(int students, int assignments);
    // The students and the title of another sheet, this sheet's assignments,
    // and every cell empty.
    void takeStudentsFrom(const GradeSheet& other);

    // Orders the students by full name without regard to letter case, in the
    // collation given (the user's locale by default). Students whose names
    // compare equal end up in the reverse of their previous order; students
    // without a name go last, in the order the sort leaves them in.
    // Returns the order: the student now at place p was at place order[p].
    std::vector<int> sortStudents();
    std::vector<int> sortStudents(const QCollator& collator);

    // A number standing for the sheet's present content: two sheets with the
    // same stamp hold the same content, so what was worked out from one holds
    // for the other. Every change gives the sheet a new stamp (when it is next
    // asked for); a copy keeps the stamp of what it copied. Never 0. The
    // first call after a change writes the stamp, so, like a change, it must
    // not run while another thread reads the same sheet.
    quint64 contentStamp() const { return m_stamp.get(); }

    // One cell: assignment a of student s.
    struct CellPosition
    {
        int assignment = 0;
        int student = 0;
        bool operator==(const CellPosition&) const = default;
    };
    // A cell set since a stamp, with what it held at that stamp.
    struct ChangedCell
    {
        CellPosition position;
        ScoreCell before;
    };
    // At most this many cells are told apart; a sheet that had more of them
    // changed counts as changed as a whole.
    static constexpr int trackedCells = 8;
    using ChangedCells = std::vector<ChangedCell>;
    // The cells set since the content that had `stamp`, when nothing but
    // cells changed since then and those cells are few: what was worked out
    // from that content holds for everything else. Nothing otherwise (a
    // student, an assignment, a name or the title changed, too many cells,
    // or the content with that stamp is not one this sheet came from
    // through cells alone). Each cell is named once, in the order first set.
    std::optional<ChangedCells> cellsChangedSince(quint64 stamp) const
    {
        return m_stamp.cellsSince(stamp);
    }

    // The content only: the stamps play no part.
    bool operator==(const GradeSheet&) const = default;

private:
    // Drawn from one counter for the whole program when first asked for
    // after a change. Always equal to any other stamp, so that comparing
    // sheets compares their content.
    //
    // Beside the stamp, the cells set since the last stamp that was asked
    // for, as long as only cells changed: a first cell set after a stamp
    // starts the list from that stamp, and any other change ends it.
    class ContentStamp
    {
    public:
        ContentStamp() = default;
        ContentStamp(const ContentStamp&) = default;
        ContentStamp& operator=(const ContentStamp&) = default;
        // What is left behind by a move is not what the stamp stood for.
        ContentStamp(ContentStamp&& other) noexcept { *this = std::move(other); }
        ContentStamp& operator=(ContentStamp&& other) noexcept
        {
            m_value = other.m_value;
            m_cellsBase = other.m_cellsBase;
            m_cells = other.m_cells;
            m_cellCount = other.m_cellCount;
            other.clear();
            return *this;
        }

        // Any change but a cell's.
        void clear()
        {
            m_value = 0;
            m_cellsBase = 0;
        }
        // Cell `cell`, which holds `before`, is about to change.
        void noteCell(CellPosition cell, const ScoreCell& before)
        {
            if (m_value == 0 && m_cellsBase == 0)
                return; // changed as a whole since the last stamp
            noteTrackedCell(cell, before);
        }
        quint64 get() const;
        std::optional<ChangedCells> cellsSince(quint64 stamp) const;
        bool operator==(const ContentStamp&) const { return true; }

    private:
        void noteTrackedCell(CellPosition cell, const ScoreCell& before);

        mutable quint64 m_value = 0; // 0: changed since the last stamp
        quint64 m_cellsBase = 0;     // the stamp the cells were set after; 0: none
        std::array<ChangedCell, trackedCells> m_cells{};
        int m_cellCount = 0;
    };

    void permuteStudents(const std::vector<int>& order);

    QString m_title;
    std::vector<QString> m_studentNames;
    std::vector<QString> m_studentAliases;
    std::vector<QString> m_assignmentNames;
    std::vector<qint16> m_assignmentValues;
    // [student][assignment]: each student's cells are one list of their own,
    // so a sort moves one list per student, not every cell. The lists are
    // shared by copies of the sheet until one of them changes a cell.
    std::vector<QList<ScoreCell>> m_scores;
    ContentStamp m_stamp;
};
