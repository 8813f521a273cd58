#include "ScoreCell.h"

#include "NumberText.h"

#include <algorithm>

ScoreCell ScoreCell::whole(qint16 value)
{
    ScoreCell cell;
    cell.m_kind = Kind::Whole;
    cell.m_number = value;
    cell.m_blank = false;
    return cell;
}

ScoreCell ScoreCell::real(double value)
{
    ScoreCell cell;
    cell.m_kind = Kind::Real;
    cell.m_number = value;
    cell.m_blank = false;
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
    return cell;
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
