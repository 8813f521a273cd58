#include "GradeImport.h"

#include <gtest/gtest.h>

namespace {

// The kind and value a field of an import file is stored as.
TEST(GradeImportTest, FieldsBecomeCellsOfTheirKind)
{
    struct Case
    {
        const char* field;
        bool decimalComma;
        ScoreCell cell;
    };
    const Case cases[] = {
        {"8", false, ScoreCell::whole(8)},
        {" 8 ", false, ScoreCell::whole(8)},
        {"8.0", false, ScoreCell::whole(8)}, // a whole number, however written
        {"-32768", false, ScoreCell::whole(-32768)},
        {"32768", false, ScoreCell::real(32768)}, // beyond 16 bits: a real number
        {"-0", false, ScoreCell::whole(0)},
        {"7.25", false, ScoreCell::real(7.25)}, // never rounded
        {"0.30000000000000004", false, ScoreCell::real(0.30000000000000004)},
        {"7,25", true, ScoreCell::real(7.25)},
        {"7,25", false, ScoreCell::text(QStringLiteral("7,25"))},
        {"1e2", false, ScoreCell::text(QStringLiteral("1e2"))}, // only plain decimals are numbers
        {"e", false, ScoreCell::text(QStringLiteral("E"))},
        {" E", false, ScoreCell::text(QStringLiteral("E"))},
        {"absent ", false, ScoreCell::text(QStringLiteral("absent"))},
        {"'-3", false, ScoreCell::text(QStringLiteral("-3"))}, // the guard marks a text
        {"'=1+1", false, ScoreCell::text(QStringLiteral("=1+1"))},
        {"'7", false, ScoreCell::text(QStringLiteral("'7"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const ScoreCell cell = importedCell(QString::fromUtf8(c.field), c.decimalComma);
        EXPECT_EQ(cell.kind(), c.cell.kind());
        EXPECT_EQ(cell, c.cell) << cell.displayText().toStdString();
    }
    // Digits too many for a double are no number.
    const QString huge(400, u'9');
    EXPECT_EQ(importedCell(huge, false), ScoreCell::text(huge));
}

} // namespace
