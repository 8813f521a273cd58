#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What the grading policy dialog shows and edits, in the dialog's own terms:
// the choices of blanks and mode, the categories, and the category of each
// of the sheet's assignments. The rules of a policy are not the dialog's:
// the caller gives it every text that judges the form (PolicyReview).
struct PolicyForm
{
    struct Category
    {
        QString name;
        int weight = 0; // shown and kept in points mode too, but not counted there
        int dropLowest = 0;

        bool operator==(const Category&) const = default;
    };

    bool blanksNotGraded = false;
    bool weighted = true;
    std::vector<Category> categories;
    QStringList assignments;     // the sheet's assignments, as the dialog lists them
    std::vector<int> categoryOf; // per assignment: its category's index, or -1 for none

    // The bounds of the dialog's fields and of its list of categories.
    int maxCategories = 8;
    int maxWeight = 1000;
    int maxDropLowest = 99;

    bool operator==(const PolicyForm&) const = default;
};

// What the caller says about a form as it stands, shown by the dialog as the
// teacher edits it.
struct PolicyReview
{
    QStringList shares; // per category: its weight's share of the sum ("20 %"), or empty
    QString weightSum;  // "The weights add up to 10."
    QString summary;    // what the percentage will be
    QString refusal;    // why the form cannot be used; empty when it can
};

using PolicyReviewer = std::function<PolicyReview(const PolicyForm&)>;
