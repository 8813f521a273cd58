/*
 * Decides whether a grading policy can be used, and carries categories between its entries and a
 * sheet's assignments in both directions. The check goes through the categories, then the entries,
 * and gives the first fault as text; the matching counts on a policy that passed it. Reading
 * entries and writing them follow the same rule for repeated assignment names, so what one writes
 * the other gives back to the same assignments. Category names are compared case-folded,
 * assignment names exactly.
 */
#include "GradingPolicy.h"

#include "NumberText.h"
#include "ReasonText.h"
#include "Rounding.h"

#include <QHash>

#include <algorithm>

namespace {

// "category 2 (“Quizzes”)"
QString categoryLabel(int index, const PolicyCategory& category)
{
    return QStringLiteral("category %1 (%2)").arg(index + 1).arg(namedInReason(category.name));
}

bool isControl(uint c)
{
    // The C0 range, then DEL together with the C1 range.
    return c <= 0x1f || (c >= 0x7f && c <= 0x9f);
}

QString nameRefusal(int index, const QString& name)
{
    // Counted in code points, so a character that takes two UTF-16 units counts once towards the
    // limit. The conversion replaces a lone surrogate, which is why that test below reads the name
    // itself.
    const QList<uint> characters = name.toUcs4();
    const auto label = QStringLiteral("the name of category %1").arg(index + 1);
    if (characters.isEmpty())
        return QStringLiteral("category %1 has an empty name").arg(index + 1);
    if (characters.size() > PolicyCategory::maxNameLength)
        return QStringLiteral("%1 is longer than %2 characters")
            .arg(label)
            .arg(PolicyCategory::maxNameLength);
    // all_of also holds for an empty list, so the empty name has to be refused before this.
    if (std::all_of(characters.begin(), characters.end(), [](uint c) { return c == u' '; }))
        return QStringLiteral("%1 is nothing but blanks").arg(label);
    if (std::any_of(characters.begin(), characters.end(), isControl))
        return QStringLiteral("%1 holds a control character").arg(label);
    // A lone half of a surrogate pair (which JSON can write as \ud800) is no
    // character at all.
    if (!name.isValidUtf16())
        return QStringLiteral("%1 holds half of a character").arg(label);
    return QString();
}

QString categoryRefusal(int index, const PolicyCategory& category)
{
    if (const QString refusal = nameRefusal(index, category.name); !refusal.isEmpty())
        return refusal;
    // A missing weight passes here, and so does 0; how the weights fit together is checked in
    // refusal().
    if (category.weight && (*category.weight < 0 || *category.weight > PolicyCategory::maxWeight))
        return QStringLiteral("the weight of %1 is not a whole number from 0 to %2")
            .arg(categoryLabel(index, category))
            .arg(PolicyCategory::maxWeight);
    if (category.dropLowest < 0 || category.dropLowest > PolicyCategory::maxDropLowest)
        return QStringLiteral("the number of lowest scores that %1 drops is not a whole number "
                              "from 0 to %2")
            .arg(categoryLabel(index, category))
            .arg(PolicyCategory::maxDropLowest);
    return QString();
}

} // namespace

int GradingPolicy::categoryIndex(const QString& name) const
{
    const QString folded = name.toCaseFolded();
    for (size_t c = 0; c < categories.size(); ++c) {
        if (categories[c].name.toCaseFolded() == folded)
            return int(c);
    }
    return -1;
}

QString GradingPolicy::refusal() const
{
    // Tested first, which also bounds the pairwise name comparison below and keeps the weight sum
    // at 8 × 1000 or less.
    if (categories.size() > size_t(maxCategories))
        return QStringLiteral("it has %1 categories; a policy has at most %2")
            .arg(categories.size())
            .arg(maxCategories);
    int weightSum = 0;
    for (size_t c = 0; c < categories.size(); ++c) {
        const PolicyCategory& category = categories[c];
        if (const QString refusal = categoryRefusal(int(c), category); !refusal.isEmpty())
            return refusal;
        for (size_t earlier = 0; earlier < c; ++earlier) {
            if (categories[earlier].name.toCaseFolded() == category.name.toCaseFolded())
                return QStringLiteral("categories %1 and %2 have the same name, %3")
                    .arg(earlier + 1)
                    .arg(c + 1)
                    .arg(namedInReason(category.name));
        }
        // Comparing with the first category is enough to find a mix. With weights 20 and none, the
        // mismatch shows at c = 1, so `with` is 0 and `without` is 1.
        if (category.weight.has_value() != categories.front().weight.has_value()) {
            const size_t with = category.weight ? c : 0;
            const size_t without = category.weight ? 0 : c;
            return QStringLiteral("%1 has a weight but %2 has none: either every category has "
                                  "a weight or none has")
                .arg(categoryLabel(int(with), categories[with]),
                     categoryLabel(int(without), categories[without]));
        }
        weightSum += category.weight.value_or(0);
    }
    if (isWeighted() && weightSum == 0)
        return QStringLiteral("the weights of the categories add up to 0");
    // By now the category names are known to be distinct, so an entry's category can mean only one
    // of them.
    for (size_t e = 0; e < assignments.size(); ++e) {
        if (categoryIndex(assignments[e].category) < 0)
            return QStringLiteral("assignment entry %1 (%2) names the category %3, which the "
                                  "policy does not have")
                .arg(e + 1)
                .arg(namedInReason(assignments[e].name), namedInReason(assignments[e].category));
    }
    return QString();
}

double weightShare(const std::vector<PolicyCategory>& categories, size_t c)
{
    int sum = 0;
    for (const PolicyCategory& category : categories)
        sum += category.weight.value_or(0);
    // The 100.0 makes the division a floating-point one: weights 1, 1 and 1 give 33.33…, not 33.
    return sum == 0 ? 0 : 100.0 * categories[c].weight.value_or(0) / sum;
}

PolicyMatch matchPolicy(const GradingPolicy& policy, const GradeSheet& sheet)
{
    PolicyMatch match;
    const int assignmentCount = sheet.assignmentCount();
    match.categoryOf.assign(size_t(assignmentCount), -1);
    if (policy.assignments.empty())
        return match;

    // The assignments of each name, in sheet order; each entry of that name
    // takes the next one.
    QHash<QString, std::vector<int>> byName;
    for (int a = 0; a < assignmentCount; ++a)
        byName[sheet.assignmentName(a)].push_back(a);
    // Kept in category order, so a position in this list is the category's index.
    QStringList folded;
    for (const PolicyCategory& category : policy.categories)
        folded.append(category.name.toCaseFolded());
    QHash<QString, size_t> taken;
    for (const PolicyAssignment& entry : policy.assignments) {
        const auto found = byName.constFind(entry.name);
        size_t& next = taken[entry.name];
        // A name's count starts at 0 when first looked up. With assignments Quiz, Lab, Quiz the
        // list for Quiz is {0, 2}: its first entry takes 0, its second takes 2, and a third is
        // left over.
        if (found == byName.constEnd() || next >= found->size()) {
            match.unmatched.append(entry.name);
            continue;
        }
        match.categoryOf[size_t((*found)[next++])] =
            int(folded.indexOf(entry.category.toCaseFolded()));
    }
    return match;
}

std::vector<int> setAssignmentCategories(GradingPolicy& policy, const GradeSheet& sheet,
                                         const std::vector<int>& categoryOf)
{
    std::vector<int> lost;
    policy.assignments.clear();
    // The names that have had an assignment without a category.
    QHash<QString, bool> gap;
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        const QString& name = sheet.assignmentName(a);
        // Assignments past the end of a short list count as having no category.
        const int category = a < int(categoryOf.size()) ? categoryOf[size_t(a)] : -1;
        if (category < 0 || category >= int(policy.categories.size())) {
            gap[name] = true;
        } else if (gap.value(name)) {
            // For three assignments named Quiz with categories 0, -1 and 1, an entry for the third
            // would be the second one of that name, and matchPolicy would give it to the second
            // assignment.
            lost.push_back(a);
        } else {
            policy.assignments.push_back({name, policy.categories[size_t(category)].name});
        }
    }
    return lost;
}

bool blanksNotGraded(const std::optional<GradingPolicy>& policy)
{
    return policy && policy->blanks == BlankCells::NotGraded;
}

ScoreCell newCellUnder(const std::optional<GradingPolicy>& policy)
{
    return blanksNotGraded(policy) ? ScoreCell() : ScoreCell::whole(0);
}

QString weightShareText(const std::vector<PolicyCategory>& categories, size_t c)
{
    // Scaling by 10 makes the rounding act on tenths: weights 1 and 15 give 6.25 for the first,
    // then 62.5, 62 and "6.2 %".
    return numberText(roundHalfEven(weightShare(categories, c) * 10) / 10) + QStringLiteral(" %");
}
