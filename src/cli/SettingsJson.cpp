/*
 * Converts application settings into one JSON object, copying the lists in their stored order and
 * giving null for both font fields when no font is set.
 */
#include "SettingsJson.h"

#include "NumberText.h"

#include <QJsonArray>
#include <QJsonValue>

QJsonObject settingsToJson(const AppSettings& settings)
{
    QJsonArray thresholds;
    for (qint16 threshold : settings.gradingScale.thresholds)
        thresholds.append(threshold);
    QJsonArray recentFiles;
    for (const QString& file : settings.recentFiles)
        recentFiles.append(file);
    // A typed null, so that both branches of the conditionals below are a QJsonValue.
    const QJsonValue null(QJsonValue::Null);
    // QJsonObject keeps its keys sorted, so the order of this list does not matter.
    return QJsonObject{
        {QStringLiteral("schoolName"), settings.schoolName},
        {QStringLiteral("teacherName"), settings.teacherName},
        {QStringLiteral("thresholds"), thresholds},
        {QStringLiteral("roundUp"), settings.gradingScale.roundUp},
        {QStringLiteral("printFontName"),
         settings.printFont ? QJsonValue(settings.printFont->name) : null},
        {QStringLiteral("printFontSize"),
         settings.printFont ? QJsonValue(widenAsWritten(settings.printFont->size)) : null},
        {QStringLiteral("recentFiles"), recentFiles},
    };
}
