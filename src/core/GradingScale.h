#pragma once

#include <QString>

#include <array>

// The minimum percentages for the letters A, B, C, D and E (in that order)
// and the round-up amount, "0.5" or "0".
struct GradingScale
{
    std::array<qint16, 5> thresholds{94, 86, 76, 70, 60};
    QString roundUp = QStringLiteral("0");

    // The defaults applied whenever a scale is loaded: a threshold of 0 for A
    // means no scale was stored; an empty round-up text means "0".
    void applyDefaults();

    // The letter for a percentage: "E" when p reaches E's threshold less the
    // round-up amount, else "F"; then D, C, B and A are tested in this order,
    // each passing test overriding the letter before it.
    QString letterFor(double percentage) const;
    // The same with the round-up amount already read, for many students at once.
    QString letterFor(double percentage, double roundUpAmount) const;
    double roundUpAmount() const;

    bool operator==(const GradingScale&) const = default;
};
