#include "ScoreCell.h"

#include "NumberText.h"

ScoreCell ScoreCell::whole(qint16 value)
{
    ScoreCell cell;
    cell.m_value = value;
    return cell;
}

ScoreCell ScoreCell::real(double value)
{
    ScoreCell cell;
    cell.m_value = value;
    return cell;
}

ScoreCell ScoreCell::text(const QString& value)
{
    TextValue text;
    text.text = value;
    text.excused = value == u"E";
    double strict = 0;
    if (readStrictDecimal(value, &strict))
        text.strict = strict;
    text.leading = text.excused ? 0 : readTypedNumber(value);
    ScoreCell cell;
    cell.m_value = std::move(text);
    return cell;
}

ScoreCell::Kind ScoreCell::kind() const
{
    switch (m_value.index()) {
    case 1:
        return Kind::Whole;
    case 2:
        return Kind::Real;
    case 3:
        return Kind::Text;
    default:
        return Kind::Empty;
    }
}

qint16 ScoreCell::wholeValue() const
{
    return std::get<qint16>(m_value);
}

double ScoreCell::realValue() const
{
    return std::get<double>(m_value);
}

const QString& ScoreCell::textValue() const
{
    return std::get<TextValue>(m_value).text;
}

bool ScoreCell::isExcused() const
{
    const auto* text = std::get_if<TextValue>(&m_value);
    return text && text->excused;
}

std::optional<double> ScoreCell::strictValue() const
{
    switch (m_value.index()) {
    case 1:
        return std::get<qint16>(m_value);
    case 2:
        return std::get<double>(m_value);
    case 3:
        return std::get<TextValue>(m_value).strict;
    default:
        return 0.0;
    }
}

double ScoreCell::leadingValue() const
{
    switch (m_value.index()) {
    case 1:
        return std::get<qint16>(m_value);
    case 2:
        return std::get<double>(m_value);
    case 3:
        return std::get<TextValue>(m_value).leading;
    default:
        return 0;
    }
}

QString ScoreCell::displayText() const
{
    switch (m_value.index()) {
    case 1:
        return QString::number(std::get<qint16>(m_value));
    case 2:
        return numberText(std::get<double>(m_value));
    case 3:
        return std::get<TextValue>(m_value).text;
    default:
        return QString();
    }
}

bool ScoreCell::operator==(const ScoreCell& other) const
{
    return m_value == other.m_value;
}
