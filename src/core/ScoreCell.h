#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>

#include <optional>

// The tagged value of one grade-sheet cell: empty, a 16-bit whole number, a
// 64-bit real number or a text. The kind travels with the value through the
// sheet file, so a cell keeps its kind until it is overwritten.
//
// A text cell's two numeric readings are worked out once, when the cell is
// made, so the recalculation never parses text.
class ScoreCell
{
public:
    enum class Kind : quint8 { Empty, Whole, Real, Text };

    ScoreCell() = default;
    static ScoreCell whole(qint16 value);
    static ScoreCell real(double value);
    static ScoreCell text(const QString& value);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    qint16 wholeValue() const;        // only for Kind::Whole
    double realValue() const;         // only for Kind::Real
    const QString& textValue() const; // only for Kind::Text

    // Excused: the text is exactly the one upper-case letter "E".
    bool isExcused() const { return m_excused; }

    // Blank: an empty cell, or a text of nothing but blanks (U+0020). A
    // grading policy that counts blanks as not graded yet leaves these out.
    bool isBlank() const { return m_blank; }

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

    // Both readings and the excused mark at once, for the recalculation's
    // single pass over the cells.
    struct Readings
    {
        double leading = 0;
        double strict = 0;
        bool hasStrict = true;
        bool excused = false;
        bool blank = true;
    };
    Readings readings() const;

    // What the strict value adds to a running total of whole points, as the
    // recalculation adds it (see FigureSteps::PointsTotal) while no total
    // leaves 16 bits: `whole`, and one more when `half` and the total with
    // `whole` is odd (an exact half goes to the even neighbour); a fraction
    // below one half is dropped, one above counts as one. The recalculation
    // rounds the sum of a total and the value in floating point before it
    // rounds it to a whole number, which can matter only for a fraction
    // within 2^-30 of 0, one half or 1 that has more than 20 binary digits:
    // such a value, one of 2^14 or more either way and one that is not a
    // number are not `exact`. A cell without a strict value adds 0.
    struct WholeStep
    {
        qint16 whole = 0;
        bool half = false;
        bool exact = true;
    };
    WholeStep wholeStep() const { return {m_stepWhole, m_stepHalf, m_stepExact}; }

    bool operator==(const ScoreCell& other) const;

private:
    // A cell is small and holds its readings itself, so the recalculation
    // never leaves the cell: a sheet is mostly numbers. A text lives apart and
    // is shared by the cell's copies.
    struct TextData : QSharedData
    {
        QString text;
    };
    double m_number = 0; // the whole or real number; a text's leading value
    QExplicitlySharedDataPointer<TextData> m_text;
    Kind m_kind = Kind::Empty;
    bool m_excused = false;
    bool m_hasStrict = true; // a text: the whole text is a decimal number, m_number
    bool m_blank = true;
    // The whole step of the strict value, worked out with it.
    qint16 m_stepWhole = 0;
    bool m_stepHalf = false;
    bool m_stepExact = true;

    void setWholeStep();
};

inline ScoreCell::Readings ScoreCell::readings() const
{
    return {m_number, m_hasStrict ? m_number : 0, m_hasStrict, m_excused, m_blank};
}
