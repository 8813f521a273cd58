#pragma once

#include "GradeSheet.h"

#include <QByteArray>

// The whole content of a grade sheet in its compact byte form (see
// CompactSheet.h). Restoring gives a sheet equal to the one taken, and so the
// same saved file.
//
// A snapshot is a small fraction of the sheet's own memory; the history keeps
// several steps even of the largest sheet.
class SheetSnapshot
{
public:
    SheetSnapshot() = default;
    explicit SheetSnapshot(const GradeSheet& sheet);

    GradeSheet restore() const;

    // The memory the snapshot holds: its buffer as allocated.
    qsizetype byteSize() const { return m_bytes.capacity(); }

    // Two snapshots that hold the same buffer count once.
    bool sharesBufferWith(const SheetSnapshot& other) const
    {
        return m_bytes.isSharedWith(other.m_bytes);
    }

    // Equal content means equal sheets, down to the bits of real numbers.
    bool operator==(const SheetSnapshot& other) const { return m_bytes == other.m_bytes; }

private:
    QByteArray m_bytes;
};
