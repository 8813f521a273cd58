#pragma once

#include "GradeSheet.h"

// Asking the processor for memory before it is read. Each student's cells
// are a list of their own, anywhere in memory once the students have been
// sorted, and a text cell keeps its text apart, and the text its characters
// apart again; the processor cannot foresee where. A pass over the students
// asks for what the students a little ahead will need while it works on one.
namespace AskAhead {

// The cells of student s; nothing past the last student.
inline void cells(const GradeSheet& sheet, int s)
{
    if (s < 0 || s >= sheet.studentCount())
        return;
    const QList<ScoreCell>& list = sheet.studentScores(s);
    const auto* bytes = reinterpret_cast<const char*>(list.data());
    constexpr size_t cacheLine = 64;
    for (size_t offset = 0; offset < size_t(list.size()) * sizeof(ScoreCell); offset += cacheLine)
        __builtin_prefetch(bytes + offset);
}

// The texts of student s's text cells (which tell where their characters
// are), and, once those are at hand, the characters.
inline void texts(const GradeSheet& sheet, int s)
{
    if (s < 0 || s >= sheet.studentCount())
        return;
    for (const ScoreCell& cell : sheet.studentScores(s)) {
        if (cell.kind() == ScoreCell::Kind::Text)
            __builtin_prefetch(&cell.textValue());
    }
}

inline void characters(const GradeSheet& sheet, int s)
{
    if (s < 0 || s >= sheet.studentCount())
        return;
    for (const ScoreCell& cell : sheet.studentScores(s)) {
        if (cell.kind() == ScoreCell::Kind::Text)
            __builtin_prefetch(cell.textValue().constData());
    }
}

} // namespace AskAhead
