/*
 * Decodes a grading scale from a settings file, passing an empty array when reading fails.
 */
#include "GradingScaleFile.h"

#include "RecordFormat.h"
#include "RegularFile.h"
#include "SettingsFiles.h"

GradingScale readGradingScaleFile(const QString& path)
{
    return decodeGradingScale(
        readRegularFile(path, 6 * RecordFormat::recordSize, nullptr).value_or(QByteArray()));
}
