/*
 * Turns a typed reply into an excused mark or a whole, unsigned score, stopping at the first test
 * that fails. The tests run from what cannot be read, through what a sheet cannot hold, to what
 * the teacher must confirm, so a reply meets at most one message box. Nothing is written to the
 * cell here.
 */
#include "TypedScore.h"

#include "NumberText.h"
#include "Rounding.h"

#include <QLocale>

#include <cmath>

namespace {

using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;
using Reply = DialogService::Reply;

const QString excusedText = QStringLiteral("E");
const QString tooLargeTitle = QStringLiteral("Score Too Large");
const QString unreadable =
    QStringLiteral("That score is too large to be read as a number.\n"
                   "Please type the score again (at most 32767), or E for excused.");
const QString aboveLargest =
    QStringLiteral("A score can be at most 32767, the largest number a grade sheet holds.\n"
                   "Please type the score again, or E for excused.");
const QString notReadTitle = QStringLiteral("Score Not Read");
const QString cutAtComma =
    QStringLiteral("The score \u201c%1\u201d cannot be read: the digits after its comma would be "
                   "lost.\nPlease type the score again (such as %2), or E for excused.");
const QString checkTitle = QStringLiteral("Check Score");
const QString aboveValue =
    QStringLiteral("The score %1 is more than the %2 points this assignment is worth.\n\n"
                   "Keep it?");

} // namespace

std::optional<TypedScore> confirmTypedScore(DialogService& dialogs, const QString& reply,
                                            double pointValue, const ScoreCell& current)
{
    // The reply is not trimmed, so "e" and "E" excuse, while "E " goes on to be read as a number.
    if (reply.toUpper() == excusedText)
        return TypedScore{true, 0};

    const bool decimalComma = writesDecimalComma(QLocale());
    const TypedDecimal typed = readTypedDecimal(reply, decimalComma);
    // Comes before the value is used, since the digits after the comma are missing from it. Both
    // texts go into a single arg() call, so a "%2" typed in the reply is not filled in.
    if (typed.cutAtComma) {
        dialogs.message(cutAtComma.arg(reply, decimalComma ? QStringLiteral("7,5 or 7.5")
                                                           : QStringLiteral("7.5")),
                        Buttons::Ok, Icon::Critical, notReadTitle);
        return std::nullopt;
    }
    // The sign goes first, so "-7.5" becomes 7.5 and then 8.
    const double value = roundHalvesUp(std::fabs(typed.value));
    if (typed.tooLarge) {
        dialogs.message(unreadable, Buttons::Ok, Icon::Critical, tooLargeTitle);
        return std::nullopt;
    }
    // Compares the rounded value: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is
    // refused.
    if (value > TypedScore::largestScore) {
        dialogs.message(aboveLargest, Buttons::Ok, Icon::Critical, tooLargeTitle);
        return std::nullopt;
    }
    // Extra credit is real, but a score above the point value is more often a
    // slip of the finger: the teacher decides, once, and a key typed ahead
    // (Enter) never keeps it. An assignment worth no points is all extra
    // credit and is not asked about.
    const bool kept = !current.isExcused() && current.leadingValue() == value;
    // The question appears only when the first three tests hold. On a 20-point assignment, 20.4
    // has become 20 and passes unasked, while 25 asks unless the cell already holds 25. Any answer
    // but Yes drops the score.
    if (pointValue > 0 && value > pointValue && !kept &&
        dialogs.message(aboveValue.arg(numberText(value), numberText(pointValue)), Buttons::YesNo,
                        Icon::None, checkTitle, Reply::No) != Reply::Yes)
        return std::nullopt;
    return TypedScore{false, value};
}
