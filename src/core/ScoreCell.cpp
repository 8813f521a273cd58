#include "ScoreCell.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>

// A sheet of 32767 x 32767 cells must stay within reach.
static_assert(sizeof(ScoreCell) <= 24);

ScoreCell ScoreCell::whole(qint16 value)
{
    ScoreCell cell;
    cell.m_kind = Kind::Whole;
    cell.m_number = value;
    cell.m_blank = false;
    cell.m_stepWhole = value;
    return cell;
}

ScoreCell ScoreCell::real(double value)
{
    ScoreCell cell;
    cell.m_kind = Kind::Real;
    cell.m_number = value;
    cell.m_blank = false;
    cell.setWholeStep();
    return cell;
}

ScoreCell ScoreCell::text(const QString& value)
{
    ScoreCell cell;
    cell.m_kind = Kind::Text;
    cell.m_text = new TextData;
    cell.m_text->text = value;
    cell.m_excused = value == u"E";
    cell.m_blank = std::all_of(value.begin(), value.end(), [](QChar c) { return c == u' '; });
    // A text that is a decimal number as a whole starts with that number, so
    // its strict and its leading value are the same.
    double strict = 0;
    cell.m_hasStrict = readStrictDecimal(value, &strict);
    cell.m_number = cell.m_hasStrict ? strict : cell.m_excused ? 0 : readTypedNumber(value);
    if (cell.m_hasStrict)
        cell.setWholeStep();
    return cell;
}

void ScoreCell::setWholeStep()
{
    const double strict = m_number;
    m_stepWhole = 0;
    m_stepHalf = false;
    m_stepExact = false;
    if (!(strict > -16384 && strict < 16384))
        return;
    int floor = int(strict);
    floor -= double(floor) > strict;
    const double fraction = strict - floor; // exact for numbers this size
    // With at most 20 binary digits after the point the sum with any total
    // is exact; otherwise the fraction must keep clear of where the
    // rounding of the sum could move it across.
    const double scaled = fraction * (1 << 20);
    constexpr double near = 1.0 / (1 << 30);
    m_stepHalf = fraction == 0.5;
    m_stepExact = double(qint64(scaled)) == scaled ||
                  (fraction > near && std::fabs(fraction - 0.5) > near && fraction < 1 - near);
    m_stepWhole = qint16(floor + (fraction > 0.5));
}

qint16 ScoreCell::wholeValue() const
{
    return qint16(m_number);
}

double ScoreCell::realValue() const
{
    return m_number;
}

const QString& ScoreCell::textValue() const
{
    return m_text->text;
}

std::optional<double> ScoreCell::strictValue() const
{
    if (!m_hasStrict)
        return std::nullopt;
    return m_number;
}

double ScoreCell::leadingValue() const
{
    return m_number;
}

QString ScoreCell::displayText() const
{
    switch (m_kind) {
    case Kind::Whole:
        return QString::number(wholeValue());
    case Kind::Real:
        return numberText(m_number);
    case Kind::Text:
        return m_text->text;
    case Kind::Empty:
        break;
    }
    return QString();
}

bool ScoreCell::operator==(const ScoreCell& other) const
{
    if (m_kind != other.m_kind)
        return false;
    if (m_kind == Kind::Text)
        return textValue() == other.textValue();
    return m_number == other.m_number;
}
