/*
 * Turns a grading policy into the form the dialog edits, turns the form back into a policy, and
 * words the dialog's remarks on it. All three need the sheet, because categories are tied to its
 * assignments: categoryOf holds a category index for each assignment, with -1 for none. The
 * remarks are made on the policy converted from the form, so they judge what the form would really
 * yield.
 */
#include "PolicyForms.h"

#include "ReasonText.h"

namespace {

const QString weightedSummary = QStringLiteral("Weighted: %1");
const QString pointsSummary =
    QStringLiteral("Points: points earned over points possible, every point counting the same");
const QString uncountedLine = QStringLiteral("%1 without a category not counted.");
const QString blanksZeroLine = QStringLiteral("A blank cell counts as 0 of its points.");
const QString blanksNotGradedLine =
    QStringLiteral("A blank cell is left out, as not graded yet, until a score is entered.");
const QString weightSumText = QStringLiteral("The weights add up to %1.");
const QString noWeightsText = QStringLiteral("In points mode the weights are not counted.");
const QString refusalText = QStringLiteral("This policy cannot be used: %1.");
const QString lostCategory =
    QStringLiteral("assignment %1 (%2) has the name of an earlier assignment without a "
                   "category, and assignments of one name are told apart only by their order: "
                   "give it a name of its own, or the earlier one a category");

QString countOfAssignments(int count)
{
    return count == 1 ? QStringLiteral("1 assignment")
                      : QStringLiteral("%1 assignments").arg(count);
}

} // namespace

PolicyForm policyForm(const std::optional<GradingPolicy>& policy, const GradeSheet& sheet)
{
    PolicyForm form;
    form.maxCategories = GradingPolicy::maxCategories;
    form.maxWeight = PolicyCategory::maxWeight;
    form.maxDropLowest = PolicyCategory::maxDropLowest;
    for (int a = 0; a < sheet.assignmentCount(); ++a)
        form.assignments.append(sheet.assignmentName(a));
    // Without a policy, every assignment starts with no category, and the early return below
    // leaves the form's other fields at their defaults.
    form.categoryOf.assign(size_t(sheet.assignmentCount()), -1);
    if (!policy)
        return form;
    form.blanksNotGraded = policy->blanks == BlankCells::NotGraded;
    // A policy without categories is shown as weighted, whatever isWeighted() says. A category
    // that has no weight is shown with 0.
    form.weighted = policy->categories.empty() || policy->isWeighted();
    for (const PolicyCategory& category : policy->categories)
        form.categories.push_back(
            {category.name, category.weight.value_or(0), category.dropLowest});
    form.categoryOf = matchPolicy(*policy, sheet).categoryOf;
    return form;
}

GradingPolicy policyOfForm(const PolicyForm& form, const GradeSheet& sheet, std::vector<int>* lost)
{
    GradingPolicy policy;
    policy.blanks = form.blanksNotGraded ? BlankCells::NotGraded : BlankCells::Zero;
    for (const PolicyForm::Category& category : form.categories)
        policy.categories.push_back(
            {category.name, form.weighted ? std::optional<int>(category.weight) : std::nullopt,
             category.dropLowest});
    // The categories must be in place first, as categoryOf refers to them by index. The result
    // lists the assignments that cannot keep their category.
    const std::vector<int> left = setAssignmentCategories(policy, sheet, form.categoryOf);
    if (lost)
        *lost = left;
    return policy;
}

PolicyReview reviewPolicyForm(const PolicyForm& form, const GradeSheet& sheet)
{
    PolicyReview review;
    std::vector<int> lost;
    const GradingPolicy policy = policyOfForm(form, sheet, &lost);

    int sum = 0;
    for (const PolicyCategory& category : policy.categories)
        sum += category.weight.value_or(0);
    // Each category adds an entry, even an empty one, so the summary below can use the same index.
    // Weights of 0 and 0 sum to 0, and no share is worded.
    for (size_t c = 0; c < policy.categories.size(); ++c)
        review.shares.append(policy.isWeighted() && sum > 0 ? weightShareText(policy.categories, c)
                                                            : QString());
    review.weightSum = form.weighted ? weightSumText.arg(sum) : noWeightsText;

    if (policy.isWeighted()) {
        QStringList parts;
        for (size_t c = 0; c < policy.categories.size(); ++c) {
            const QString& share = review.shares[qsizetype(c)];
            parts.append(share.isEmpty() ? policy.categories[c].name
                                         : policy.categories[c].name + u' ' + share);
        }
        review.summary = weightedSummary.arg(parts.join(QStringLiteral(", ")));
        // With categoryOf {0, -1, -1} this counts 2, and the line begins "2 assignments without a
        // category".
        const auto uncounted = std::count(form.categoryOf.begin(), form.categoryOf.end(), -1);
        if (uncounted > 0)
            review.summary += u'\n' + uncountedLine.arg(countOfAssignments(int(uncounted)));
    } else {
        review.summary = pointsSummary;
    }
    review.summary +=
        u'\n' + (policy.blanks == BlankCells::NotGraded ? blanksNotGradedLine : blanksZeroLine);

    // The policy's own refusal comes first; a lost category is told only when there is none, and
    // only the first one. Index 2 is shown as assignment 3. The name is filled in after the
    // number, so a "%1" inside it is not taken for a placeholder.
    QString refusal = policy.refusal();
    if (refusal.isEmpty() && !lost.empty())
        refusal = lostCategory.arg(lost.front() + 1)
                      .arg(namedInReason(sheet.assignmentName(lost.front())));
    if (!refusal.isEmpty())
        review.refusal = refusalText.arg(refusal);
    return review;
}
