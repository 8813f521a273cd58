/*
 * Turns computed statistics into one JSON document. Each of the class, the assignments and the
 * categories has its own converter, and statisticsToJson puts their objects together. The
 * converters share insertSpread, which gives the spread figures the same keys at every level;
 * nothing is computed or rounded here.
 */
#include "StatisticsJson.h"

#include <QJsonArray>
#include <QJsonValue>

namespace {

// A missing figure becomes an explicit null, so a reader of the JSON can tell it from a real 0 and
// still finds the key.
QJsonValue orNull(const std::optional<double>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// mean, median, sd, min and max into `object`; all null without values.
void insertSpread(QJsonObject& object, const std::optional<Spread>& spread)
{
    // The member pointer lets one lambda serve all five fields. The optional is tested before it
    // is dereferenced, so without values each key is still inserted, with null.
    const auto field = [&](double Spread::*member) {
        return spread ? QJsonValue((*spread).*member) : QJsonValue(QJsonValue::Null);
    };
    object.insert(QStringLiteral("mean"), field(&Spread::mean));
    object.insert(QStringLiteral("median"), field(&Spread::median));
    object.insert(QStringLiteral("sd"), field(&Spread::sd));
    object.insert(QStringLiteral("min"), field(&Spread::least));
    object.insert(QStringLiteral("max"), field(&Spread::greatest));
}

QJsonObject classToJson(const ClassStatistics& figures)
{
    QJsonObject letters;
    // Letters are keyed by name, so their order carries no meaning. The histogram below is an
    // array, where a bin is known only by its position.
    for (int l = 0; l < ClassStatistics::letterCount; ++l)
        letters.insert(ClassStatistics::letterName(l), figures.letters[size_t(l)]);
    QJsonArray histogram;
    for (int count : figures.histogram)
        histogram.append(count);

    QJsonObject object{{QStringLiteral("students"), figures.students},
                       {QStringLiteral("letters"), letters},
                       {QStringLiteral("histogram"), histogram}};
    insertSpread(object, figures.percentages);
    return object;
}

QJsonObject assignmentToJson(const AssignmentStatistics& figures)
{
    QJsonObject object{{QStringLiteral("number"), figures.number},
                       {QStringLiteral("name"), figures.name},
                       {QStringLiteral("value"), figures.value},
                       {QStringLiteral("counted"), figures.counted},
                       {QStringLiteral("excused"), figures.excused},
                       {QStringLiteral("empty"), figures.empty},
                       {QStringLiteral("zeros"), figures.zeros},
                       {QStringLiteral("meanPercent"), orNull(figures.meanPercent)}};
    // The five figures go into the assignment's own object, beside its counts, not into a nested
    // one. They are in points, while meanPercent above is a percentage.
    insertSpread(object, figures.scores);
    return object;
}

QJsonObject categoryToJson(const CategoryStatistics& figures)
{
    QJsonObject object{{QStringLiteral("name"), figures.name},
                       {QStringLiteral("weight"), figures.weight ? QJsonValue(*figures.weight)
                                                                 : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("students"), figures.students}};
    insertSpread(object, figures.percentages);
    object.remove(QStringLiteral("sd")); // a category's figures give no spread
    return object;
}

} // namespace

QJsonObject statisticsToJson(const SheetStatistics& statistics)
{
    QJsonArray assignments;
    for (const AssignmentStatistics& assignment : statistics.assignments)
        assignments.append(assignmentToJson(assignment));
    QJsonObject document{{QStringLiteral("class"), classToJson(statistics.classFigures)},
                         {QStringLiteral("assignments"), assignments}};
    // Without categories the key is left out altogether, not set to null. A list that is present
    // but empty still gives an empty array.
    if (statistics.categories) {
        QJsonArray categories;
        for (const CategoryStatistics& category : *statistics.categories)
            categories.append(categoryToJson(category));
        document.insert(QStringLiteral("categories"), categories);
    }
    return document;
}
