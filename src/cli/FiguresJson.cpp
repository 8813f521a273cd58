/*
 * Walks a computed SheetFigures and writes it to a JsonWriter, working out no grades of its own.
 * The writer keeps the order of the calls, so the sorted key order rests on the order of the
 * statements here, and a new key has to go in at its sorted place. The policy parts are written
 * when figures.policy holds a value and leave no keys behind otherwise. Assignment indices count
 * from 0 in the figures and from 1 in the output.
 */
#include "FiguresJson.h"

#include "NumberText.h"

namespace {

// Writes exactly one value in either case, so it can directly follow key().
void writeOptional(const std::optional<int>& value, JsonWriter& out)
{
    if (value)
        out.value(*value);
    else
        out.nullValue();
}

void writePolicy(const PolicyFigures& policy, const QString& file, JsonWriter& out)
{
    out.beginObject();
    out.key(u"blanks");
    out.value(policy.blanks == BlankCells::NotGraded ? u"notGraded" : u"zero");
    out.key(u"file");
    out.value(file);
    out.key(u"mode");
    out.value(policy.weighted ? u"weighted" : u"points");
    out.key(u"uncategorized");
    out.beginArray();
    // A negative entry marks an assignment without a category: a categoryOf of {0, -1, 1} gives
    // the list [2].
    for (size_t a = 0; a < policy.categoryOf.size(); ++a) {
        if (policy.categoryOf[a] < 0)
            out.value(int(a) + 1);
    }
    out.endArray();
    out.key(u"unmatched");
    out.beginArray();
    for (const QString& name : policy.unmatched)
        out.value(name);
    out.endArray();
    out.endObject();
}

// Adds two members to the student object that the caller has already opened. It has to run before
// letterGrade is written to keep the keys sorted.
void writeStudentPolicy(const PolicyFigures& policy, int s, JsonWriter& out)
{
    out.key(u"categories");
    out.beginArray();
    const std::span<const CategoryFigures> categories = policy.categoriesOf(s);
    // The student's figures carry no name; the shared index c finds it in policy.categories, so
    // both must be in the same order.
    for (size_t c = 0; c < categories.size(); ++c) {
        out.beginObject();
        out.key(u"earned");
        out.value(categories[c].earned);
        out.key(u"name");
        out.value(policy.categories[c].name);
        out.key(u"perMille");
        writeOptional(categories[c].perMille, out);
        out.key(u"possible");
        out.value(categories[c].possible);
        out.endObject();
    }
    out.endArray();
    out.key(u"dropped");
    out.beginArray();
    for (int a : policy.droppedOf(s))
        out.value(a + 1);
    out.endArray();
}

} // namespace

void writeFiguresJson(const SheetFigures& figures, JsonWriter& out, const QString& policyFile)
{
    // Null means no policy; both policy blocks below test this pointer, and policyFile goes unused
    // then.
    const PolicyFigures* policy = figures.policy ? &*figures.policy : nullptr;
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
    // The first average decides for the letter too, which keeps the four entries either filled or
    // empty together.
    out.value(figures.columnAverages[0] ? QStringView(figures.classLetterGrade) : QStringView());
    out.endArray();

    if (policy) {
        out.key(u"policy");
        writePolicy(*policy, policyFile, out);
    }

    out.key(u"sortedPercentages");
    out.beginArray();
    for (const QString& percentage : figures.sortedPercentages)
        out.value(percentage);
    out.endArray();

    out.key(u"students");
    out.beginArray();
    // Counts by index because the policy figures are looked up by the student's position.
    for (size_t s = 0; s < figures.students.size(); ++s) {
        const StudentFigures& student = figures.students[s];
        // A student not graded yet has no perMille and no rank.
        const auto graded = [&](int value) {
            return student.graded ? std::optional(value) : std::nullopt;
        };
        out.beginObject();
        if (policy)
            writeStudentPolicy(*policy, int(s), out);
        out.key(u"letterGrade");
        out.value(student.letterGrade);
        out.key(u"perMille");
        // graded() keeps a real 0 apart from a missing value: a graded student with 0 is written
        // as 0, an ungraded one as null.
        writeOptional(graded(student.perMille), out);
        out.key(u"percentage");
        out.value(student.percentage);
        out.key(u"pointsEarned");
        out.value(student.pointsEarned);
        out.key(u"pointsPossible");
        out.value(student.pointsPossible);
        out.key(u"rank");
        writeOptional(graded(student.rank), out);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}
