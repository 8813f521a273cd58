#pragma once

#include <QString>

// A font face name and a single-precision point size, as the font dialog
// hands them over and the default print font file stores them.
struct PrintFont
{
    QString name = QStringLiteral("Times New Roman");
    float size = 14.0f;

    bool operator==(const PrintFont&) const = default;
};
