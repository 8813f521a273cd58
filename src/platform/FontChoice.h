#pragma once

#include <QString>

// A font face name and a single-precision point size: what the font dialog
// opens on and hands back.
struct FontChoice
{
    QString name;
    float size = 0.0f;

    bool operator==(const FontChoice&) const = default;
};
