/*
 * Pins down how numbers become text and are read back, and how the two rounding rules treat
 * halves. Writing gives plain decimals of at most 15 significant digits. Reading is either
 * lenient, taking the number a text starts with, with or without a decimal comma, or strict,
 * taking the whole text or nothing. Tables cover the edge cases, and seeded random numbers compare
 * the written digits with an independent source.
 */
#include "NumberText.h"
#include "Rounding.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

TEST(NumberText, WritesShortestPlainDecimal)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {87.5, "87.5"},
        {100, "100"},
        {666 / 10.0, "66.6"}, // not 66.59999999999999
        {0.1 + 0.2, "0.3"},   // 15 significant digits at most
        {1.0 / 3, "0.333333333333333"},
        {-3, "-3"},
        {-2.25, "-2.25"},
        {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"},
        {32767, "32767"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.text;

    // The longest texts there are fit the buffer of the ASCII form.
    for (const double extreme :
         {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
          -std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::min()}) {
        char text[numberTextCapacity];
        const int length = writeNumberText(extreme, text);
        // The smallest denormal, about -4.94e-324, is the longest: 3 characters for the sign, 0
        // and point, then 323 zeros and 15 digits.
        EXPECT_LE(length, 341);
        EXPECT_EQ(QString::fromLatin1(text, length), numberText(extreme));
    }
}

// An exponent counts only when digits follow it: 1e2 is 100, but 1e is 1 and 2e+ is 2. Without a
// number at the start the result is 0.
TEST(NumberText, ReadsTheNumberAtTheStartOfATypedText)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"1e2", 100},     {"12abc", 12}, {"abc", 0},  {"", 0},          {"  7.5", 7.5},
        {"-5", -5},       {"+3", 3},     {".5", 0.5}, {"12.5.3", 12.5}, {"1e", 1},
        {"2e+", 2},       {"1E-1", 0.1}, {"-", 0},    {".", 0},         {"1e400", 0},
        {"999.3", 999.3}, {"7 8", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(readTypedNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// A number too large for a double reads as 0 but is told apart, so that a
// command can refuse it; one too small to hold is simply 0.
TEST(NumberText, TellsANumberTooLargeForADouble)
{
    const struct
    {
        QString text;
        // The value decides, not the exponent: 0.0001e313 is 1e309 and too large, while 0.000e999
        // is just 0.
        bool tooLarge;
    } cases[] = {
        {"1e999", true},
        {"-1e400 pts", true},
        {QString(400, u'7'), true},
        {"0.0001e313", true},
        {"1e308", false},
        {"1e-999", false},
        {"0.000e999", false},
        {"abc1e999", false},
        {"12", false},
        {"." + QString(400, u'0') + "1e-5", false},
    };
    for (const auto& c : cases) {
        // Starts as the wrong answer, so a reader that never sets the flag fails.
        bool tooLarge = !c.tooLarge;
        const double value = readTypedNumber(c.text, &tooLarge);
        EXPECT_EQ(tooLarge, c.tooLarge) << c.text.left(20).toStdString();
        if (c.tooLarge) {
            EXPECT_EQ(value, 0);
        }
    }
}

// Where the locale writes decimals with a comma, digits, one comma and
// digits are that number; anywhere, a reading that would drop digits after
// a comma says so.
TEST(NumberText, ReadsADecimalCommaWhereTheLocaleWritesOne)
{
    const struct
    {
        const char* text;
        // Even where the comma is the decimal sign, it must be the only one and have digits on
        // both sides: 1,5,0 reads as 1 and 7,5x as 7.
        bool decimalComma;
        double value;
        // Set when digits follow the comma that ended the reading, even after a space. In abc,5
        // the reading never gets as far as the comma.
        bool cutAtComma;
    } cases[] = {
        {"7,5", true, 7.5, false},   {" -7,25 ", true, -7.25, false}, {"7.5", true, 7.5, false},
        {"7,", true, 7, false},      {"1,5,0", true, 1, true},        {"7,5x", true, 7, true},
        {"7.5,3", true, 7.5, true},  {",5", true, 0, true},           {"abc,5", true, 0, false},
        {"7,5", false, 7, true},     {"1,000", false, 1, true},       {"7, 5", false, 7, true},
        {"7,", false, 7, false},     {"7,a", false, 7, false},        {"12abc", false, 12, false},
        {"1e2,5", false, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedDecimal read = readTypedDecimal(QString::fromLatin1(c.text), c.decimalComma);
        EXPECT_DOUBLE_EQ(read.value, c.value);
        EXPECT_EQ(read.cutAtComma, c.cutAtComma);
        EXPECT_FALSE(read.tooLarge);
    }
    EXPECT_TRUE(readTypedDecimal(QStringLiteral("9") + QString(400, u'9') + ",5", true).tooLarge);

    EXPECT_TRUE(writesDecimalComma(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_TRUE(writesDecimalComma(QLocale(QLocale::French, QLocale::France)));
    EXPECT_FALSE(writesDecimalComma(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(writesDecimalComma(QLocale::c()));
}

// Refuses what the lenient reader would cut short or read with an exponent, such as 7a and 1e2.
// Surrounding spaces are allowed.
TEST(NumberText, StrictDecimalIsTheWholeTextOnly)
{
    const struct
    {
        const char* text;
        bool isNumber;
        double value;
    } cases[] = {
        {" 7 ", true, 7}, {"-2.5", true, -2.5}, {"10.", true, 10}, {".5", true, 0.5},
        {"7a", false, 0}, {"1e2", false, 0},    {".", false, 0},   {"", false, 0},
        {"E", false, 0},  {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(readStrictDecimal(QString::fromLatin1(c.text), &value), c.isNumber) << c.text;
        if (c.isNumber) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(NumberText, EveryWrittenNumberReadsBack)
{
    for (double value : {0.5, 66.6, 1.0 / 3, 123456.789, 1e-7, 98765432109876.5}) {
        double back = 0;
        ASSERT_TRUE(readStrictDecimal(numberText(value), &back));
        // Compares texts, since 15 digits can lose the last bits: 1.0 / 3 comes back as
        // 0.333333333333333, another double with the same text.
        EXPECT_EQ(numberText(back), numberText(value));
        EXPECT_DOUBLE_EQ(readTypedNumber(numberText(value)), back);
    }
}

// Numbers of a few decimals, written without the general search for the
// shortest digits, are the shortest digits that read back as the same double,
// as the C++ library finds them.
TEST(NumberText, FewDecimalsAreTheShortestDigits)
{
    std::mt19937_64 random(26);
    for (int i = 0; i < 200000; ++i) {
        const long long scale = i % 3 == 0 ? 10 : i % 3 == 1 ? 100 : 1000;
        const auto units =
            static_cast<long long>(random() % 200000000000000ULL) - 100000000000000LL;
        // The remainder keeps the value below a million with at most three decimals. That is 9
        // digits at most, so the limit of 15 never shortens the expected text.
        const double value = double(units % (scale * 1000000)) / double(scale);
        char shortest[64];
        const auto end =
            std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed)
                .ptr;
        std::string expected(shortest, end);
        if (expected == "-0")
            expected = "0";
        ASSERT_EQ(numberText(value).toStdString(), expected) << value;
    }
}

// The decimal of a number is the one its text shows, digit for digit, for
// the values the quick path finds and for those it leaves to the digits.
TEST(NumberText, DecimalIsTheTextsDecimal)
{
    // Rebuilds the text from the two parts: 725 with exponent -2 gets its point after the first
    // digit, 7.25, while 125 with -3 has no digit left before the point and becomes 0.125. The
    // sign is added last so that it is not counted as a digit.
    const auto textOf = [](const DecimalNumber& d) {
        QString digits = QString::number(std::abs(d.significand));
        if (d.exponent >= 0)
            digits += QString(d.exponent, u'0');
        else if (-d.exponent >= digits.size())
            digits = QStringLiteral("0.") + QString(-d.exponent - digits.size(), u'0') + digits;
        else
            digits.insert(digits.size() + d.exponent, u'.');
        return (d.significand < 0 ? QStringLiteral("-") : QString()) + digits;
    };
    std::vector<double> values = {0,    7.25, -3,         0.1,    0.1 + 0.2, 1.0 / 3, 9.8,    1e20,
                                  1e-7, 4.9,  1e15 + 0.5, -0.125, 123.456,   1e300,   -1e-300};
    std::mt19937_64 random(27);
    for (int k = 0; k < 2000; ++k)
        values.push_back(std::ldexp(double(random() % 100000000) - 5e7, int(random() % 40) - 30));
    for (double value : values)
        EXPECT_EQ(textOf(numberDecimal(value)), numberText(value)) << value;

    EXPECT_EQ(numberDecimal(7.25).significand, 725);
    EXPECT_EQ(numberDecimal(7.25).exponent, -2);
    EXPECT_EQ(numberDecimal(std::nan("")).significand, 0);
    EXPECT_EQ(numberDecimal(-INFINITY).significand, 0);
}

// Half up means toward the larger number, not away from zero: 2.5 gives 3, but -2.5 gives -2, the
// same as to even.
TEST(Rounding, HalvesToEvenAndHalfUp)
{
    const struct
    {
        double value, even, up;
    } cases[] = {
        {2.5, 2, 3}, {3.5, 4, 4},    {872.5, 872, 873}, {7.4, 7, 7},
        {7.6, 8, 8}, {-2.5, -2, -2}, {-2.6, -3, -3},    {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.even) << c.value;
        EXPECT_EQ(roundHalfUp(c.value), c.up) << c.value;
    }
}
