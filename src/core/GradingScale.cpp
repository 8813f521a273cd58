/*
 * Turns a percentage into a letter by comparing it with thresholds that are each lowered by the
 * round-up amount.
 */
#include "GradingScale.h"

#include "NumberText.h"

void GradingScale::applyDefaults()
{
    // A's threshold alone decides, and all five are replaced together.
    if (thresholds[0] == 0)
        thresholds = {94, 86, 76, 70, 60};
    if (roundUp.isEmpty())
        roundUp = QStringLiteral("0");
}

double GradingScale::roundUpAmount() const
{
    return readTypedNumber(roundUp);
}

QString GradingScale::letterFor(double percentage) const
{
    return letterFor(percentage, roundUpAmount());
}

QString GradingScale::letterFor(double percentage, double roundUpAmount) const
{
    static const QString letters[] = {QStringLiteral("A"), QStringLiteral("B"),
                                      QStringLiteral("C"), QStringLiteral("D"),
                                      QStringLiteral("E"), QStringLiteral("F")};
    int letter = percentage >= thresholds[4] - roundUpAmount ? 4 : 5;
    // D, C, B, A in this order: the last passing test decides.
    for (int i = 3; i >= 0; --i) {
        // With the default thresholds and 0.5 to round up, 85.5 passes 69.5, 75.5 and 85.5 but not
        // 93.5, which leaves "B".
        if (percentage >= thresholds[i] - roundUpAmount)
            letter = i;
    }
    return letters[letter];
}
