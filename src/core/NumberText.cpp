#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

// Significant digits and the decimal exponent of `value` rounded to the
// fewest significant digits (at most 15) that give back the same double as
// rounding it to 15 digits does.
void shortestDigits(double value, std::string& digits, int& exponent)
{
    // std::to_chars and std::from_chars ignore the C locale, which Qt sets
    // from the environment.
    char buffer[64];
    auto format = [&](std::optional<int> precision) {
        const auto result = precision ? std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                                      std::chars_format::scientific, *precision - 1)
                                      : std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                                      std::chars_format::scientific);
        *result.ptr = '\0';
        return result.ptr;
    };
    auto significantDigits = [&](const char* end) {
        int count = 0;
        for (const char* p = buffer; p < end && *p != 'e'; ++p)
            count += (*p >= '0' && *p <= '9');
        return count;
    };

    // The shortest form that reads back as the same double; when it needs
    // more than 15 digits, the fewest digits that give back the value
    // rounded to 15 digits.
    const char* end = format(std::nullopt);
    if (significantDigits(end) > 15) {
        format(15);
        double target = 0;
        std::from_chars(buffer, buffer + std::strlen(buffer), target);
        for (int precision = 1; precision <= 15; ++precision) {
            end = format(precision);
            double back = 0;
            std::from_chars(buffer, end, back);
            if (back == target)
                break;
        }
    }
    // buffer: d[.ddd]e[+-]xx
    const char* e = std::strchr(buffer, 'e');
    exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), buffer + std::strlen(buffer), exponent);
    digits.clear();
    for (const char* p = buffer; p < e; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

} // namespace

namespace {

// A whole number of hundredths, written with as many decimals as it needs.
char* writeHundredths(long long hundredths, char* out)
{
    if (hundredths < 0) {
        *out++ = '-';
        hundredths = -hundredths;
    }
    out = std::to_chars(out, out + 24, hundredths / 100).ptr;
    const int fraction = int(hundredths % 100);
    if (fraction != 0) {
        *out++ = '.';
        *out++ = char('0' + fraction / 10);
        if (fraction % 10 != 0)
            *out++ = char('0' + fraction % 10);
    }
    return out;
}

} // namespace

int writeNumberText(double value, char* out)
{
    char* const start = out;
    if (!std::isfinite(value) || value == 0) {
        *out = '0';
        return 1;
    }

    // A whole number of hundredths (every percentage, most scores, quarter
    // points) is written straight from its integer: nothing shorter reads
    // back as the same value.
    const double hundredths = value * 100;
    if (std::fabs(hundredths) < 1e15) {
        const auto count = static_cast<long long>(hundredths);
        if (static_cast<double>(count) == hundredths && static_cast<double>(count) / 100 == value)
            return int(writeHundredths(count, out) - start);
    }

    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), digits, exponent);

    if (value < 0)
        *out++ = '-';
    const int pointAfter = exponent + 1; // digits before the decimal point
    const int digitCount = int(digits.size());
    const auto put = [&out](const char* from, size_t count) {
        std::memcpy(out, from, count);
        out += count;
    };
    if (pointAfter <= 0) {
        put("0.", 2);
        out = std::fill_n(out, -pointAfter, '0');
        put(digits.data(), digits.size());
    } else if (pointAfter >= digitCount) {
        put(digits.data(), digits.size());
        out = std::fill_n(out, pointAfter - digitCount, '0');
    } else {
        put(digits.data(), size_t(pointAfter));
        *out++ = '.';
        put(digits.data() + pointAfter, size_t(digitCount - pointAfter));
    }
    return int(out - start);
}

QString numberText(double value)
{
    char text[numberTextCapacity];
    return QString::fromLatin1(text, writeNumberText(value, text));
}

DecimalNumber numberDecimal(double value)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    // A decimal of at most 15 significant digits that reads back as the
    // value is the one numberText writes: no other decimal that short reads
    // back as the same double. Scores are mostly whole numbers, halves and
    // quarters, found here without writing any text.
    if (std::fabs(value) < 1e15 && double(qint64(value)) == value)
        return {qint64(value), 0};
    double scale = 10;
    for (int places = 1; places <= 3; ++places, scale *= 10) {
        const double scaled = value * scale;
        if (std::fabs(scaled) >= 1e15)
            break;
        const auto count = static_cast<qint64>(scaled);
        if (static_cast<double>(count) == scaled && static_cast<double>(count) / scale == value)
            return {count, -places};
    }
    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), digits, exponent);
    qint64 significand = 0;
    for (const char digit : digits)
        significand = significand * 10 + (digit - '0');
    return {value < 0 ? -significand : significand, exponent + 1 - int(digits.size())};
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

// The number from `from` to `to` (as scanNumber found it); 0 when it lies
// outside what a double holds, and then *tooLarge tells whether it was too
// large (rather than too small) for one.
// The power of ten of the first significant digit of an unsigned decimal
// number ("123" is 2, "0.05" is -2, "1e400" is 400); a big negative number
// for zero. Only its sign matters: a number out of a double's range is
// either far above 1 or far below it.
long long decimalOrder(const QByteArray& number)
{
    qsizetype i = 0;
    const qsizetype n = number.size();
    long long order = -1;
    bool significant = false;
    for (; i < n && number[i] >= '0' && number[i] <= '9'; ++i) {
        significant = significant || number[i] != '0';
        if (significant)
            ++order;
    }
    if (!significant && i < n && number[i] == '.') {
        for (++i; i < n && number[i] == '0'; ++i)
            --order;
        significant = i < n && number[i] >= '1' && number[i] <= '9';
    }
    if (!significant)
        return std::numeric_limits<int>::min();
    const qsizetype e = number.indexOf('e') >= 0 ? number.indexOf('e') : number.indexOf('E');
    if (e >= 0) {
        const bool minus = e + 1 < n && number[e + 1] == '-';
        long long exponent = 0;
        for (qsizetype j = e + 1; j < n; ++j) {
            if (number[j] >= '0' && number[j] <= '9')
                exponent = std::min<long long>(exponent * 10 + (number[j] - '0'), 1LL << 40);
        }
        order += minus ? -exponent : exponent;
    }
    return order;
}

double toDouble(const QString& text, qsizetype from, qsizetype to, bool* tooLarge = nullptr)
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
    if (result.ec == std::errc::result_out_of_range && tooLarge)
        *tooLarge = decimalOrder(latin) >= 0;
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

} // namespace

double readTypedNumber(const QString& text)
{
    return readTypedNumber(text, nullptr);
}

double readTypedNumber(const QString& text, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const qsizetype end = scanNumber(text, start, true);
    return end == start ? 0 : toDouble(text, start, end, tooLarge);
}

TypedDecimal readTypedDecimal(const QString& text, bool decimalComma)
{
    TypedDecimal result;
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    if (decimalComma) {
        // Digits, one comma, digits: the comma stands for the point.
        const qsizetype comma = text.indexOf(u',', start);
        if (comma > start && isDigit(text[comma - 1]) && comma + 1 < text.size() &&
            isDigit(text[comma + 1]) && !text.contains(u'.')) {
            QString pointed = text;
            pointed[comma] = u'.';
            if (readStrictDecimal(pointed, nullptr)) {
                result.value = readTypedNumber(pointed, &result.tooLarge);
                return result;
            }
        }
    }
    const qsizetype end = scanNumber(text, start, true);
    result.value = end == start ? 0 : toDouble(text, start, end, &result.tooLarge);
    if (end < text.size() && text[end] == u',') {
        qsizetype next = end + 1;
        while (next < text.size() && isBlank(text[next]))
            ++next;
        result.cutAtComma = next < text.size() && isDigit(text[next]);
    }
    return result;
}

bool writesDecimalComma(const QLocale& locale)
{
    return locale.decimalPoint() == QStringLiteral(",");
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

double widenAsWritten(float value)
{
    if (!std::isfinite(value))
        return value;
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double widened = value;
    std::from_chars(digits, written.ptr, widened);
    return widened;
}
