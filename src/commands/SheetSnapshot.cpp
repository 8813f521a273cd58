#include "SheetSnapshot.h"

#include "CompactSheet.h"

SheetSnapshot::SheetSnapshot(const GradeSheet& sheet) : m_bytes(encodeCompactSheet(sheet)) {}

GradeSheet SheetSnapshot::restore() const
{
    GradeSheet sheet;
    // The bytes are the snapshot's own, made from a sheet: they always read.
    if (!m_bytes.isEmpty())
        decodeCompactSheet(m_bytes, sheet, nullptr);
    return sheet;
}
