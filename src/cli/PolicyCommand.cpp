/*
 * Runs the policy command: it reads the sheet, finds the policy that applies to it and prints that
 * policy matched against the sheet's assignments. runPolicy does the checks and the reading, and
 * policyToJson builds the document from the results. The sheet is needed as well as the policy,
 * because the assignment names and the match come from it.
 */
#include "PolicyCommand.h"

#include "SheetFile.h"
#include "SheetPolicy.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// Policy JSON: the policy as it applies to the sheet, each assignment with
// its category (as the category spells its name) or null.
QJsonObject policyToJson(const GradingPolicy& policy, const QString& file, const GradeSheet& sheet)
{
    QJsonArray categories;
    for (const PolicyCategory& category : policy.categories) {
        // An absent weight is printed as null, which keeps it apart from a weight of 0.
        categories.append(
            QJsonObject{{QStringLiteral("name"), category.name},
                        {QStringLiteral("weight"), category.weight ? QJsonValue(*category.weight)
                                                                   : QJsonValue(QJsonValue::Null)},
                        {QStringLiteral("dropLowest"), category.dropLowest}});
    }
    // Matched once for the whole sheet; the result serves both the category of each assignment and
    // the unmatched list at the end.
    const PolicyMatch match = matchPolicy(policy, sheet);
    QJsonArray assignments;
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        // Holds an index into policy.categories, or a negative number for no category, so the sign
        // has to be tested before it is used as an index. With categoryOf {1, -1}, assignment 1
        // gets the name of the second category and assignment 2 gets null.
        const int category = match.categoryOf[size_t(a)];
        assignments.append(
            QJsonObject{{QStringLiteral("number"), a + 1},
                        {QStringLiteral("name"), sheet.assignmentName(a)},
                        {QStringLiteral("category"),
                         category < 0 ? QJsonValue(QJsonValue::Null)
                                      : QJsonValue(policy.categories[size_t(category)].name)}});
    }
    return QJsonObject{{QStringLiteral("file"), file},
                       {QStringLiteral("mode"), policy.isWeighted() ? QStringLiteral("weighted")
                                                                    : QStringLiteral("points")},
                       {QStringLiteral("blanks"), policy.blanks == BlankCells::NotGraded
                                                      ? QStringLiteral("notGraded")
                                                      : QStringLiteral("zero")},
                       {QStringLiteral("categories"), categories},
                       {QStringLiteral("assignments"), assignments},
                       {QStringLiteral("unmatched"), QJsonArray::fromStringList(match.unmatched)}};
}

CliResult runPolicy(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, {policyOption}, &error))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("policy takes one sheet file"));
    const QString& path = parsed.positionals().first();

    // The sheet is read before the policy, so when both have faults the sheet's is the one
    // reported.
    GradeSheet sheet;
    if (!readSheetFile(path, sheet, &error))
        return CliResult::failure(path, error);
    SheetPolicy policy;
    if (std::optional<CliResult> failure = readSheetPolicy(path, parsed, policy))
        return *failure;
    // Having no policy is a normal outcome and ends in success; a default QJsonValue is null. The
    // check also guards the dereference below.
    if (!policy.policy)
        return CliResult::success(QJsonObject{{QStringLiteral("file"), QJsonValue()}});
    return CliResult::success(policyToJson(*policy.policy, policy.file, sheet));
}

} // namespace

// The last field is the function that runs when the command is chosen; the texts before it are the
// name, the arguments and the help.
CliCommand policyCommand()
{
    return {QStringLiteral("policy"), QStringLiteral("SHEET.qly [--policy FILE]"),
            QStringLiteral("Print the sheet's grading policy (SHEET.policy.json, or --policy "
                           "FILE) as\n      Policy JSON: its mode, blanks and categories, each "
                           "assignment's category\n      and the entries that match no "
                           "assignment; {\"file\": null} without one."),
            runPolicy};
}
