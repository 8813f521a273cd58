#pragma once

#include <QString>

#include <optional>
#include <variant>

// The tagged value of one grade-sheet cell: empty, a 16-bit whole number, a
// 64-bit real number or a text. The kind travels with the value through the
// sheet file, so a cell keeps its kind until it is overwritten.
//
// A text cell's two numeric readings are worked out once, when the cell is
// made, so the recalculation never parses text.
class ScoreCell
{
public:
    enum class Kind { Empty, Whole, Real, Text };

    ScoreCell() = default;
    static ScoreCell whole(qint16 value);
    static ScoreCell real(double value);
    static ScoreCell text(const QString& value);

    Kind kind() const;
    bool isEmpty() const { return kind() == Kind::Empty; }
    qint16 wholeValue() const;        // only for Kind::Whole
    double realValue() const;         // only for Kind::Real
    const QString& textValue() const; // only for Kind::Text

    // Excused: the text is exactly the one upper-case letter "E".
    bool isExcused() const;

    // The value that counts toward the totals: a number cell's number, 0 for
    // an empty cell, the number a text spells when the whole text (blanks
    // around it aside) is a plain decimal number; no value otherwise.
    std::optional<double> strictValue() const;

    // The value that counts toward the averages: a number cell's number; the
    // number written at the start of a text (see readTypedNumber); 0 for an
    // empty cell, "E" and texts that do not start with a number.
    double leadingValue() const;

    // What the grid and the entry field show: number text for numbers, the
    // text itself, the empty text for an empty cell.
    QString displayText() const;

    bool operator==(const ScoreCell& other) const;

private:
    struct TextValue
    {
        QString text;
        std::optional<double> strict;
        double leading = 0;
        bool excused = false;
        bool operator==(const TextValue& o) const { return text == o.text; }
    };
    std::variant<std::monostate, qint16, double, TextValue> m_value;
};
