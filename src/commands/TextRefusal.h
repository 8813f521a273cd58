#pragma once

#include <QString>

class DialogService;

// Refuses a typed text that cannot be stored in a record of `maxBytes` bytes
// (see RecordText): tells the teacher why in a message box and returns true.
// Returns false, showing nothing, for a text that fits. The caller then asks
// its question again with the typed text as default, so nothing is cut.
bool refuseUnstorableText(DialogService& dialogs, const QString& text, int maxBytes);

// Asks for a text until the reply is empty (a cancellation: the empty text
// is returned) or can be stored in a text record of the files. A reply is
// first cut to `maxLength` characters (whole code points) when that is
// given; a refused reply is offered again, as typed, as the default text.
QString askStorableText(DialogService& dialogs, const QString& prompt, const QString& title,
                        const QString& defaultText, int maxLength = -1);

// The texts of the two refusals.
QString textTooLongMessage(int length, int maxBytes);
QString characterNotStorableMessage(const QString& character);
inline const QString textTooLongTitle = QStringLiteral("Text Too Long");
inline const QString characterNotStorableTitle = QStringLiteral("Character Not Allowed");
