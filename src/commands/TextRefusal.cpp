/*
 * Puts the verdict of RecordText::check into words for the teacher and repeats a question until
 * its answer fits. The question loop leaves both the judging and the message box to
 * refuseUnstorableText, so it only decides what to offer next.
 */
#include "TextRefusal.h"

#include "DialogService.h"
#include "RecordText.h"
#include "TextCut.h"

QString textTooLongMessage(int length, int maxBytes)
{
    return QStringLiteral("This text is %1 characters long, but at most %2 characters can be "
                          "saved here.\nPlease shorten it.")
        .arg(length)
        .arg(maxBytes);
}

QString characterNotStorableMessage(const QString& character)
{
    return QStringLiteral("This text holds the character \"%1\", which cannot be saved.\n"
                          "Please type the text without it.")
        .arg(character);
}

bool refuseUnstorableText(DialogService& dialogs, const QString& text, int maxBytes)
{
    const RecordText::Fit fit = RecordText::check(text, maxBytes);
    switch (fit.problem) {
    case RecordText::Fit::Problem::None:
        return false;
    case RecordText::Fit::Problem::TooLong:
        dialogs.message(textTooLongMessage(fit.length, maxBytes), DialogService::Buttons::Ok,
                        DialogService::Icon::Critical, textTooLongTitle);
        return true;
    case RecordText::Fit::Problem::NotInCodePage:
        dialogs.message(characterNotStorableMessage(fit.badCharacter), DialogService::Buttons::Ok,
                        DialogService::Icon::Critical, characterNotStorableTitle);
        return true;
    }
    return false;
}

QString askStorableText(DialogService& dialogs, const QString& prompt, const QString& title,
                        const QString& defaultText, int maxLength)
{
    QString offered = defaultText;
    for (;;) {
        const QString reply = dialogs.input(prompt, title, offered);
        // Holds for a null text as well as an empty one, and ends the loop before any check or
        // cut.
        if (reply.isEmpty())
            return reply;
        // A negative maxLength, the default, means no cut. The cut comes before the check, so with
        // maxLength 5 the reply "abcdefgh" is judged, and returned, as "abcde".
        const QString kept = maxLength < 0 ? reply : leftCodePoints(reply, maxLength);
        if (!refuseUnstorableText(dialogs, kept, RecordFormat::maxTextBytes))
            return kept;
        // The uncut reply goes back into the question, not `kept`, so the teacher can shorten the
        // whole text.
        offered = reply;
    }
}
