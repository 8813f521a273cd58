#pragma once

#include "PolicyForm.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// The grading policy dialog: how blanks count, weighted or points mode, a
// table of categories (name, weight with its share of the sum, drop lowest)
// edited through the fields below it, and the sheet's assignments with their
// categories. Every change is judged at once by the caller's reviewer, whose
// texts the dialog shows (the share of each weight, the sum, what the
// percentage will be, why the policy cannot be used); OK is taken only when
// there is nothing to refuse.
class PolicyDialog : public QDialog
{
    Q_OBJECT

public:
    PolicyDialog(const QString& title, const PolicyForm& form, PolicyReviewer review,
                 QWidget* parent = nullptr);

    const PolicyForm& form() const { return m_form; }

    // Closes with OK unless the review refuses the form, which is then said.
    void accept() override;

private:
    QWidget* makeChoices();
    QWidget* makeCategories();
    QWidget* makeAssignments();

    int currentCategory() const;
    void selectCategory(int index);
    void showCategories();
    void showCategoryFields();
    void showAssignments();
    void showAssignmentChoice();
    void showReview();

    void onBlanksPicked();
    void onModePicked();
    // Edits the category chosen in the table, as its fields are edited.
    void editCategory(const std::function<void(PolicyForm::Category&)>& edit);
    void addCategory();
    void removeCategory();
    void moveCategory(int by);
    void onAssignmentCategoryPicked(int index);

    PolicyForm m_form;
    PolicyReviewer m_review;
    PolicyReview m_shown;
    bool m_filling = false; // the fields are being filled, not edited

    QRadioButton* m_blanksZero = nullptr;
    QRadioButton* m_blanksNotGraded = nullptr;
    QRadioButton* m_weighted = nullptr;
    QRadioButton* m_points = nullptr;
    QTableWidget* m_categories = nullptr;
    QLineEdit* m_name = nullptr;
    QSpinBox* m_weight = nullptr;
    QSpinBox* m_drop = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QLabel* m_weightSum = nullptr;
    QTableWidget* m_assignments = nullptr;
    QComboBox* m_assignmentCategory = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_refusal = nullptr;
};
