#include "WindowIcon.h"

#include <QString>

QIcon windowIcon()
{
    // A grade sheet with a red tick, 32 x 32 in 256 colours; the same artwork
    // as the desktop's icon (packaging/icons).
    return QIcon(QStringLiteral(":/icons/org.quillery.Quillery-32.png"));
}
