#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

// The one rule for writing a number as text: the shortest decimal form with
// at most 15 significant digits, a point as decimal separator, no trailing
// zeros, no point for whole values and a 0 before the point below 1
// ("0.5", "87.5", "100", "-3"). Never an exponent.
QString numberText(double value);

// The same text in ASCII, into `out`, which holds numberTextCapacity
// characters (no text is longer than 341, that of the least negative
// double); its length.
constexpr int numberTextCapacity = 352;
int writeNumberText(double value, char* out);

// The decimal that numberText writes for `value`, as significand x
// 10^exponent: at most 15 significant digits, the sign in the significand
// (7.25 is 725 x 10^-2, -3 is -3 x 10^0, a value that is not finite is 0).
// Two values whose texts are equal have equal decimals.
struct DecimalNumber
{
    qint64 significand = 0;
    int exponent = 0;
};
DecimalNumber numberDecimal(double value);

// The one rule for reading a typed number: blanks at the start skipped, then
// an optional sign, digits with an optional point, an optional exponent
// ("1e2" is 100, "12abc" is 12, " .5" is 0.5). A text that does not start
// with a number, the empty text included, reads as 0, and so does a number
// too large for a double.
double readTypedNumber(const QString& text);

// The same reading; *tooLarge tells whether the text started with a number
// too large for a double (read as 0), so that a command can refuse it
// instead of storing 0.
double readTypedNumber(const QString& text, bool* tooLarge);

// A typed number read where the decimal mark may be a comma.
struct TypedDecimal
{
    double value = 0;
    bool tooLarge = false; // as readTypedNumber tells it
    // The reading stopped at a comma with digits after it ("7,5" where the
    // decimal mark is a point, "1,5,0" anywhere): read as it stands, the
    // digits after the comma would be lost.
    bool cutAtComma = false;
};

// Reads `text` by readTypedNumber's rule; where `decimalComma` (the locale
// writes decimals with a comma), a text of digits, one comma and digits
// ("7,5", with the blanks and the sign the rule takes) is that number (7.5).
TypedDecimal readTypedDecimal(const QString& text, bool decimalComma);

// Whether `locale` writes decimals with a comma (German, French, ...).
bool writesDecimalComma(const QLocale& locale);

// True when the whole text, blanks around it aside, is a plain decimal number
// (optional sign, digits, optional point and digits); the number in *value.
bool readStrictDecimal(const QString& text, double* value);

// A single-precision number as the double its own shortest digits spell
// (11.3f gives 11.3, not 11.300000190734863), so that numberText and JSON
// write the digits the value was given with.
double widenAsWritten(float value);
