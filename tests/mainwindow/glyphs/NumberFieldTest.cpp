#include "NumberField.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

QString field(int value, int cells, int blankable)
{
    const auto digits = NumberField::cells(value, cells, blankable);
    QString shown;
    for (int k = 0; k < cells; ++k)
        shown.append(digits[k] == NumberField::blankCell ? QChar(u'_') : QChar(u'0' + digits[k]));
    return shown;
}

struct FieldCase
{
    int value;
    int cells;
    int blankable;
    const char* shown;
};

} // namespace

TEST(NumberField, FillsFromTheLeftAndBlanksLeadingZerosUpToTheBlankableCells)
{
    const FieldCase cases[] = {
        {7, 4, 3, "___7"},     // a total: the last digit always shows
        {0, 4, 3, "___0"},     // so 0 shows as a single 0
        {1234, 4, 3, "1234"},  //
        {1005, 4, 3, "1005"},  // inner zeros stay
        {12345, 4, 3, "___0"}, // beyond four cells: drawn as 0
        {10000, 4, 3, "___0"}, //
        {0, 3, 3, "___"},      // a bottom-row figure of 0 shows nothing
        {100, 3, 3, "100"},    //
        {7, 3, 3, "__7"},      //
        {1000, 3, 3, "___"},   // beyond three cells
        {0, 3, 2, "__0"},      // a score cell: 0 shows as a single 0
        {85, 3, 2, "_85"},     //
        {105, 3, 2, "105"},    //
        {5, 3, 0, "005"},      // nothing blankable
        {-3, 3, 2, "__0"},     // a negative value is drawn as 0
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(field(c.value, c.cells, c.blankable), QString::fromLatin1(c.shown))
            << c.value << " in " << c.cells << " cells, " << c.blankable << " blankable";
}
