/*
 * Reads and writes the program's settings, one small file of records for each setting. Reading
 * never fails as a whole: a file that cannot be read gives empty bytes, and each decoder turns
 * missing or unreadable records into empty texts, zeros or no value. Writing goes through
 * writeSettingsFile, which saves atomically and reports the first failure with the name of the
 * value concerned. The records carry no names, so each writer must put them in the very order its
 * decoder reads them.
 */
#include "SettingsFiles.h"

#include "AtomicSave.h"
#include "RecordFormat.h"
#include "RecordReader.h"
#include "RecordWriter.h"
#include "RegularFile.h"

#include <cmath>

namespace {
// No settings file has more records than the recent-file list; bytes after
// them are never looked at.
constexpr qint64 maxSettingsBytes = AppSettings::recentFileCount * RecordFormat::recordSize;

QString settingsPath(const QString& folder, const QString& fileName)
{
    return folder + QLatin1Char('/') + fileName;
}

// A file that cannot be read, or is no regular file, reads as missing.
QByteArray readSettingsBytes(const QString& folder, const QString& fileName)
{
    // The reason for a failure is dropped, so the decoders cannot tell a missing file from an
    // empty one.
    return readRegularFile(settingsPath(folder, fileName), maxSettingsBytes, nullptr)
        .value_or(QByteArray());
}

// The settings folder is the program's own: a name there that is a link is
// replaced by the new file, and what it pointed to is never written.
const SaveOptions settingsSave{LinkRule::ReplaceLink};

// Writes one settings file: `write` produces its records; `field` names the
// value a refused record held.
template <typename Write>
bool writeSettingsFile(const QString& folder, const QString& fileName, Write write, QString* error)
{
    // `write` sets `field` before the record it describes, so after a refusal `field` still names
    // that value for the message. finish() is reached only when `write` succeeded, and a false
    // result from either makes the whole save fail.
    return saveAtomically(
        settingsPath(folder, fileName),
        [&](QIODevice& device, QString* writeError) {
            RecordWriter writer(device);
            QString field;
            if (!write(writer, field) || !writer.finish()) {
                *writeError = writer.describeProblem(field);
                return false;
            }
            return true;
        },
        error, settingsSave);
}
} // namespace

QString decodeTextSetting(QByteArrayView bytes)
{
    RecordReader reader(bytes);
    QString text;
    reader.readText(text); // text stays empty when it cannot be read
    return text;
}

GradingScale decodeGradingScale(QByteArrayView bytes)
{
    RecordReader reader(bytes);
    GradingScale scale;
    // Each threshold is judged by itself: one that cannot be read becomes 0, and the loop goes on
    // to the next record.
    for (qint16& threshold : scale.thresholds) {
        qint16 value = 0;
        if (reader.readInt16(value) != RecordReader::Status::Ok)
            value = 0;
        threshold = value;
    }
    QString roundUp;
    reader.readText(roundUp);
    scale.roundUp = roundUp;
    // Has to come last, when every threshold and the round-up text have been filled in, with 0 or
    // an empty text standing for what could not be read.
    scale.applyDefaults();
    return scale;
}

std::optional<PrintFont> decodePrintFont(QByteArrayView bytes)
{
    RecordReader reader(bytes);
    TaggedValue name;
    TaggedValue size;
    // A record that reads well but carries another type code counts as unread, because its value
    // would not be in the member used below. The size is read even when the name failed; the two
    // are judged together.
    const bool nameRead =
        reader.readTagged(name) == RecordReader::Status::Ok && name.code == RecordFormat::Text;
    const bool sizeRead =
        reader.readTagged(size) == RecordReader::Status::Ok && size.code == RecordFormat::Single;
    // A size no font can have (zero, negative, not a number) counts as unread.
    if (!nameRead || name.text.isEmpty() || !sizeRead || !std::isfinite(size.single) ||
        size.single <= 0)
        return std::nullopt;
    // Name and size are taken together or not at all, so a good name with a size of 0 gives no
    // font instead of half a setting.
    PrintFont font;
    font.name = name.text;
    font.size = size.single;
    return font;
}

std::array<QString, AppSettings::recentFileCount> decodeRecentFiles(QByteArrayView bytes)
{
    RecordReader reader(bytes);
    std::array<QString, AppSettings::recentFileCount> recentFiles;
    // The position in the file is the position in the list. An unreadable record leaves its own
    // slot empty, and the later ones do not move up.
    for (QString& entry : recentFiles) {
        if (reader.readText(entry) != RecordReader::Status::Ok)
            entry.clear();
    }
    return recentFiles;
}

AppSettings readSettings(const QString& folder)
{
    // Every setting comes from its own file, so a damaged one costs only its own value and the
    // others still load.
    AppSettings settings;
    settings.schoolName = decodeTextSetting(readSettingsBytes(folder, SettingsFiles::schoolName));
    settings.teacherName = decodeTextSetting(readSettingsBytes(folder, SettingsFiles::teacherName));
    settings.gradingScale =
        decodeGradingScale(readSettingsBytes(folder, SettingsFiles::gradingScale));
    settings.printFont =
        decodePrintFont(readSettingsBytes(folder, SettingsFiles::defaultPrintFont));
    settings.recentFiles = decodeRecentFiles(readSettingsBytes(folder, SettingsFiles::recentFiles));
    return settings;
}

bool writeSchoolName(const QString& folder, const QString& schoolName, QString* error)
{
    return writeSettingsFile(
        folder, SettingsFiles::schoolName,
        [&](RecordWriter& writer, QString& field) {
            // Set before the write, since writeSettingsFile reads it when the text is refused.
            field = QStringLiteral("the school name");
            return writer.writeText(schoolName);
        },
        error);
}

bool writeTeacherName(const QString& folder, const QString& teacherName, QString* error)
{
    return writeSettingsFile(
        folder, SettingsFiles::teacherName,
        [&](RecordWriter& writer, QString& field) {
            field = QStringLiteral("the teacher name");
            return writer.writeText(teacherName);
        },
        error);
}

bool writeGradingScale(const QString& folder, const GradingScale& scale, QString* error)
{
    return writeSettingsFile(
        folder, SettingsFiles::gradingScale,
        [&](RecordWriter& writer, QString& field) {
            // Thresholds first, then the round-up text: decodeGradingScale reads by position, so
            // changing this order would make existing files read wrongly.
            for (qint16 threshold : scale.thresholds)
                writer.writeInt16(threshold);
            field = QStringLiteral("the round-up amount");
            return writer.writeText(scale.roundUp);
        },
        error);
}

bool writePrintFont(const QString& folder, const PrintFont& font, QString* error)
{
    return writeSettingsFile(
        folder, SettingsFiles::defaultPrintFont,
        [&](RecordWriter& writer, QString& field) {
            field = QStringLiteral("the print font name");
            // The name must come before the size, as decodePrintFont expects. A refused name stops
            // the size from being written.
            return writer.writeTaggedText(font.name) && writer.writeTaggedSingle(font.size);
        },
        error);
}

bool writeRecentFiles(const QString& folder,
                      const std::array<QString, AppSettings::recentFileCount>& recentFiles,
                      QString* error)
{
    return writeSettingsFile(
        folder, SettingsFiles::recentFiles,
        [&](RecordWriter& writer, QString& field) {
            // Empty slots are written too. Leaving one out would move every later path up a place
            // when the file is read back.
            for (size_t i = 0; i < recentFiles.size(); ++i) {
                // Updated for each slot, so that a refusal names the right path: index 0 is
                // reported as recent file 1.
                field = QStringLiteral("the path of recent file %1").arg(i + 1);
                if (!writer.writeText(recentFiles[i]))
                    return false;
            }
            return true;
        },
        error);
}
