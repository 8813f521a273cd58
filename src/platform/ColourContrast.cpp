/*
 * Computes the contrast of two colours from their linearised sRGB channels and uses it to find the
 * most faded text colour that still reaches a wanted ratio against a background.
 */
#include "ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double channel(double value)
{
    // Undoes the sRGB encoding, which is a straight line near black and a power curve above it.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mutedTextColour(const QColor& text, const QColor& background, double minimum)
{
    // At most two fifths of the way to the background, in small steps back.
    for (int step = 8; step > 0; --step) {
        // Step 8 mixes in 40 % of the background and step 1 only 5 %, so the first candidate to
        // pass is the most muted.
        const QColor candidate = mixed(text, background, step * 0.05);
        if (contrastRatio(candidate, background) >= minimum)
            return candidate;
    }
    // Returned without a check, so its contrast is below the minimum when the text colour itself
    // falls short.
    return text;
}
