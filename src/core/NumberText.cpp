#include "NumberText.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Significant digits and the decimal exponent of `value` rounded to the
// fewest significant digits (at most 15) that give back the same double as
// rounding it to 15 digits does.
void shortestDigits(double value, QByteArray& digits, int& exponent)
{
    // std::to_chars and std::from_chars ignore the C locale, which Qt sets
    // from the environment.
    char buffer[64];
    auto format = [&](int precision) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                          std::chars_format::scientific, precision - 1);
        *result.ptr = '\0';
        double back = 0;
        std::from_chars(buffer, result.ptr, back);
        return back;
    };
    const double target = format(15);
    for (int precision = 1; precision <= 15; ++precision) {
        if (format(precision) == target)
            break;
    }
    // buffer: d[.ddd]e[+-]xx
    const char* e = std::strchr(buffer, 'e');
    exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), buffer + std::strlen(buffer), exponent);
    digits.clear();
    for (const char* p = buffer; p < e; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    }
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
}

} // namespace

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0)
        return QStringLiteral("0");

    QByteArray digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), digits, exponent);

    QByteArray text;
    if (value < 0)
        text.append('-');
    const int pointAfter = exponent + 1; // digits before the decimal point
    if (pointAfter <= 0) {
        text.append("0.");
        text.append(QByteArray(-pointAfter, '0'));
        text.append(digits);
    } else if (pointAfter >= digits.size()) {
        text.append(digits);
        text.append(QByteArray(pointAfter - digits.size(), '0'));
    } else {
        text.append(digits.left(pointAfter));
        text.append('.');
        text.append(digits.mid(pointAfter));
    }
    return QString::fromLatin1(text);
}

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Scans a decimal number starting at `pos`: optional sign, digits with an
// optional point (at least one digit), and, when `allowExponent`, an
// exponent that counts only when digits follow it. Returns the end of the
// number, or `pos` when there is none.
qsizetype scanNumber(const QString& text, qsizetype pos, bool allowExponent)
{
    qsizetype i = pos;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digitCount = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digitCount;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digitCount;
        }
    }
    if (digitCount == 0)
        return pos;
    if (allowExponent && i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

double toDouble(const QString& text, qsizetype from, qsizetype to)
{
    QByteArray latin = text.mid(from, to - from).toLatin1();
    bool negative = false;
    if (latin.startsWith('+') || latin.startsWith('-')) {
        negative = latin.startsWith('-');
        latin.remove(0, 1);
    }
    if (latin.startsWith('.'))
        latin.prepend('0'); // from_chars wants a digit first
    double value = 0;
    const auto result = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

} // namespace

double readTypedNumber(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const qsizetype end = scanNumber(text, start, true);
    return end == start ? 0 : toDouble(text, start, end);
}

bool readStrictDecimal(const QString& text, double* value)
{
    qsizetype start = 0;
    qsizetype stop = text.size();
    while (start < stop && isBlank(text[start]))
        ++start;
    while (stop > start && isBlank(text[stop - 1]))
        --stop;
    const qsizetype end = scanNumber(text, start, false);
    if (end == start || end != stop)
        return false;
    if (value)
        *value = toDouble(text, start, end);
    return true;
}
