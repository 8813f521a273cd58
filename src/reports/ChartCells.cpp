/*
 * Turns names, scores and numbers into text of a fixed width, so that the columns of a chart line
 * up. A number that does not fit is first rounded and then, if still too long, replaced by
 * asterisks rather than cut, since a cut number would read as a different one.
 */
#include "ChartCells.h"

#include "NumberText.h"
#include "Rounding.h"

namespace ChartCells {

namespace {

QString overflow(int width)
{
    return QString(width, QLatin1Char('*'));
}

// The number text of `value` in at most `width` characters.
QString fittedNumber(double value, int width)
{
    // At width 3, 87.25 is too long and is tried again as 87, while 1234 stays too long and
    // becomes "***".
    QString text = numberText(value);
    if (text.size() > width)
        text = numberText(roundHalfUp(value));
    return text.size() > width ? overflow(width) : text;
}

// The centred form of a text of at most 3 characters.
QString centred(const QString& text)
{
    if (text.size() == 1)
        return QLatin1Char(' ') + text + QLatin1Char(' ');
    // Two characters cannot be centred in three, so the blank goes to the right: "85" becomes "85
    // ". An empty text gives only blanks.
    return text.leftJustified(assignmentWidth, QLatin1Char(' '), true);
}

} // namespace

QString nameCell(const QString& name)
{
    // left() cuts a long name and leftJustified() fills a short one.
    return name.left(nameWidth).leftJustified(nameWidth, QLatin1Char(' '));
}

QString assignmentText(const QString& text)
{
    return centred(text.left(assignmentWidth));
}

QString assignmentNumber(double value)
{
    return centred(fittedNumber(value, assignmentWidth));
}

QString scoreCell(const ScoreCell& cell)
{
    switch (cell.kind()) {
    case ScoreCell::Kind::Empty:
        return centred(QString());
    case ScoreCell::Kind::Whole:
        return assignmentNumber(cell.wholeValue());
    case ScoreCell::Kind::Real:
        return assignmentNumber(cell.realValue());
    case ScoreCell::Kind::Text:
        break;
    }
    const QString& text = cell.textValue();
    if (text.size() <= assignmentWidth)
        return centred(text);
    // A number typed into the grid is kept as its text: shown like a number.
    if (const std::optional<double> value = cell.strictValue())
        return assignmentNumber(*value);
    return assignmentText(text);
}

QString rightAligned(const QString& numberText, int width)
{
    if (numberText.size() <= width)
        return numberText.rightJustified(width, QLatin1Char(' '));
    double value = 0;
    // Text too long for the cell is read back as a number so that it can be rounded; if it is not
    // a number, asterisks fill the cell.
    return readStrictDecimal(numberText, &value) ? rightAligned(value, width) : overflow(width);
}

QString rightAligned(double value, int width)
{
    return fittedNumber(value, width).rightJustified(width, QLatin1Char(' '));
}

QString letterCell(const QString& letter)
{
    return (QLatin1Char(' ') + letter).leftJustified(2, QLatin1Char(' '), true);
}

} // namespace ChartCells
