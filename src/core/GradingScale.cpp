#include "GradingScale.h"

#include "NumberText.h"

void GradingScale::applyDefaults()
{
    if (thresholds[0] == 0)
        thresholds = {94, 86, 76, 70, 60};
    if (roundUp.isEmpty())
        roundUp = QStringLiteral("0");
}

QString GradingScale::letterFor(double percentage) const
{
    static const char16_t letters[] = u"ABCDE";
    const double allowance = readTypedNumber(roundUp);
    QString letter =
        percentage >= thresholds[4] - allowance ? QStringLiteral("E") : QStringLiteral("F");
    // D, C, B, A in this order: the last passing test decides.
    for (int i = 3; i >= 0; --i) {
        if (percentage >= thresholds[i] - allowance)
            letter = QChar(letters[i]);
    }
    return letter;
}
