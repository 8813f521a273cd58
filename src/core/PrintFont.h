#pragma once

#include <QString>

// A font face name and a single-precision point size: the font the reports
// print in, as the default print font file stores it. The font dialog hands
// the same pair over as a FontChoice, and a printer surface starts in this
// default face and size.
struct PrintFont
{
    QString name = QStringLiteral("Times New Roman");
    float size = 14.0f;

    bool operator==(const PrintFont&) const = default;
};
