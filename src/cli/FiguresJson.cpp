#include "FiguresJson.h"

#include "NumberText.h"

void writeFiguresJson(const SheetFigures& figures, JsonWriter& out)
{
    out.beginObject();
    out.key(u"assignments");
    out.beginArray();
    for (const AssignmentFigures& assignment : figures.assignments) {
        out.beginObject();
        out.key(u"average");
        out.value(assignment.average);
        out.key(u"percent");
        out.value(assignment.percent);
        out.endObject();
    }
    out.endArray();

    out.key(u"classAverage");
    if (figures.classAverage)
        out.value(numberText(*figures.classAverage));
    else
        out.nullValue();
    out.key(u"classAverageCaption");
    out.value(figures.classAverageCaption);

    // The three averages and the class letter exist together: all of them
    // once the sheet has students, none before.
    out.key(u"columnAverages");
    out.beginArray();
    for (const std::optional<int>& average : figures.columnAverages) {
        if (average)
            out.value(*average);
        else
            out.value(QStringView());
    }
    out.value(figures.columnAverages[0] ? QStringView(figures.classLetterGrade) : QStringView());
    out.endArray();

    out.key(u"sortedPercentages");
    out.beginArray();
    for (const QString& percentage : figures.sortedPercentages)
        out.value(percentage);
    out.endArray();

    out.key(u"students");
    out.beginArray();
    for (const StudentFigures& student : figures.students) {
        out.beginObject();
        out.key(u"letterGrade");
        out.value(student.letterGrade);
        out.key(u"perMille");
        out.value(student.perMille);
        out.key(u"percentage");
        out.value(student.percentage);
        out.key(u"pointsEarned");
        out.value(student.pointsEarned);
        out.key(u"pointsPossible");
        out.value(student.pointsPossible);
        out.key(u"rank");
        out.value(student.rank);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}
