#include "GradingScaleFile.h"

#include "RecordFormat.h"
#include "SettingsFiles.h"

#include <QFile>

GradingScale readGradingScaleFile(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(6 * RecordFormat::recordSize);
    return decodeGradingScale(bytes);
}
