#include "FiguresJson.h"

#include "NumberText.h"

#include <QJsonArray>
#include <QJsonValue>

QJsonObject figuresToJson(const SheetFigures& figures)
{
    QJsonArray students;
    for (const StudentFigures& student : figures.students) {
        students.append(QJsonObject{{QStringLiteral("pointsEarned"), student.pointsEarned},
                                    {QStringLiteral("pointsPossible"), student.pointsPossible},
                                    {QStringLiteral("perMille"), student.perMille},
                                    {QStringLiteral("percentage"), student.percentage},
                                    {QStringLiteral("letterGrade"), student.letterGrade},
                                    {QStringLiteral("rank"), student.rank}});
    }

    QJsonArray sortedPercentages;
    for (const QString& percentage : figures.sortedPercentages)
        sortedPercentages.append(percentage);

    // The three averages and the class letter exist together: all of them
    // once the sheet has students, none before.
    QJsonArray columnAverages;
    for (const std::optional<int>& average : figures.columnAverages)
        columnAverages.append(average ? QJsonValue(*average) : QJsonValue(QString()));
    columnAverages.append(figures.columnAverages[0] ? figures.classLetterGrade : QString());

    QJsonArray assignments;
    for (const AssignmentFigures& assignment : figures.assignments) {
        assignments.append(QJsonObject{{QStringLiteral("average"), assignment.average},
                                       {QStringLiteral("percent"), assignment.percent}});
    }

    return QJsonObject{
        {QStringLiteral("students"), students},
        {QStringLiteral("sortedPercentages"), sortedPercentages},
        {QStringLiteral("classAverage"), figures.classAverage
                                             ? QJsonValue(numberText(*figures.classAverage))
                                             : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("classAverageCaption"), figures.classAverageCaption},
        {QStringLiteral("columnAverages"), columnAverages},
        {QStringLiteral("assignments"), assignments},
    };
}
