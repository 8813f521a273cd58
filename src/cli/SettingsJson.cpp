#include "SettingsJson.h"

#include <QJsonArray>
#include <QJsonValue>

#include <charconv>

namespace {

// The point size is a single-precision number: write the shortest decimal
// that reads back as the same float (14, 10.5, 11.3), not the digits of its
// widened double (11.300000190734863).
QJsonValue floatValue(float value)
{
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    bool ok = false;
    const double shortest = QByteArray(digits, qsizetype(written.ptr - digits)).toDouble(&ok);
    return ok ? QJsonValue(shortest) : QJsonValue(double(value));
}

} // namespace

QJsonObject settingsToJson(const AppSettings& settings)
{
    QJsonArray thresholds;
    for (qint16 threshold : settings.gradingScale.thresholds)
        thresholds.append(threshold);
    QJsonArray recentFiles;
    for (const QString& file : settings.recentFiles)
        recentFiles.append(file);
    const QJsonValue null(QJsonValue::Null);
    return QJsonObject{
        {QStringLiteral("schoolName"), settings.schoolName},
        {QStringLiteral("teacherName"), settings.teacherName},
        {QStringLiteral("thresholds"), thresholds},
        {QStringLiteral("roundUp"), settings.gradingScale.roundUp},
        {QStringLiteral("printFontName"),
         settings.printFont ? QJsonValue(settings.printFont->name) : null},
        {QStringLiteral("printFontSize"),
         settings.printFont ? floatValue(settings.printFont->size) : null},
        {QStringLiteral("recentFiles"), recentFiles},
    };
}
