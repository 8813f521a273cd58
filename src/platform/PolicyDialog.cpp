/*
 * Edits a copy of the policy form, m_form, which is the one source the widgets are filled from. A
 * user's change is written to m_form first, then the show functions refill the affected widgets,
 * and showReview() asks the reviewer to judge the result. Assignments refer to categories by
 * index, so removing or moving a category also rewrites categoryOf. m_filling marks the times when
 * code, not the user, changes the category table and its fields, so that their signals are not
 * taken for edits.
 */
#include "PolicyDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// The letter after each & is the access key. No two captions in this dialog share one, so a new
// caption needs a letter that is still free.
const QString blanksCaption = QStringLiteral("Blank cells");
const QString blanksZeroCaption = QStringLiteral("Count a blank cell as &zero");
const QString blanksNotGradedCaption = QStringLiteral("Leave a blank cell out, as &not graded yet");
const QString modeCaption = QStringLiteral("Percentage");
const QString weightedCaption =
    QStringLiteral("&Weighted: each category counts for its share of the weights");
const QString pointsCaption = QStringLiteral("&Points: every point counts the same");
const QString categoriesCaption = QStringLiteral("&Categories");
// The order matches the column numbers that showCategories() and showReview() write to: 0 to 3,
// with the share in 2.
const QStringList categoryHeads = {QStringLiteral("Category"), QStringLiteral("Weight"),
                                   QStringLiteral("Share"), QStringLiteral("Drop lowest")};
const QString nameCaption = QStringLiteral("Na&me:");
const QString weightCaption = QStringLiteral("Wei&ght:");
const QString dropCaption = QStringLiteral("D&rop lowest:");
const QString addCaption = QStringLiteral("&Add");
const QString removeCaption = QStringLiteral("Remo&ve");
const QString upCaption = QStringLiteral("Move &Up");
const QString downCaption = QStringLiteral("Move &Down");
const QString newCategoryName = QStringLiteral("Category %1");
constexpr int newCategoryWeight = 10;
const QString assignmentsCaption = QStringLiteral("A&ssignments");
const QStringList assignmentHeads = {QStringLiteral("No."), QStringLiteral("Assignment"),
                                     QStringLiteral("Category")};
const QString assignmentCategoryCaption = QStringLiteral("Categor&y of the selected assignments:");
const QString noCategory = QStringLiteral("No category");
const QString summaryName = QStringLiteral("What the percentage will be");
const QString refusalName = QStringLiteral("Why the policy cannot be used");

// The caption without its access key mark, as a screen reader says it.
QString spoken(const QString& caption)
{
    // "Wei&ght:" becomes "Weight".
    return QString(caption).remove(u'&').remove(u':');
}

// A table under its caption, whose access key goes to it, both added to the
// layout of `parent`; the table takes the room left.
QTableWidget* makeTable(const QStringList& heads, const QString& caption, QWidget* parent,
                        QBoxLayout* layout)
{
    auto* table = new QTableWidget(0, int(heads.size()), parent);
    table->setHorizontalHeaderLabels(heads);
    table->setAccessibleName(spoken(caption));
    // Cells are for display; changes go through the fields beside the table, which write to the
    // form.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab goes on to the next field; the arrows move within the table.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(table);
    layout->addWidget(label);
    layout->addWidget(table, 1);
    return table;
}

void setCell(QTableWidget* table, int row, int column, const QString& text)
{
    // Rows added by setRowCount() have no items yet, so the first write creates one, which the
    // table then owns. Later writes reuse it and leave the selection alone.
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
}

QRadioButton* makeRadio(const QString& caption, QWidget* parent)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setAccessibleName(spoken(caption));
    return radio;
}

} // namespace

PolicyDialog::PolicyDialog(const QString& title, const PolicyForm& form, PolicyReviewer review,
                           QWidget* parent)
    : QDialog(parent), m_form(form), m_review(std::move(review))
{
    setObjectName(QStringLiteral("policyDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeChoices());
    auto* middle = new QHBoxLayout;
    middle->addWidget(makeCategories(), 3);
    middle->addWidget(makeAssignments(), 2);
    layout->addLayout(middle, 1);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("policySummary"));
    m_summary->setAccessibleName(summaryName);
    m_summary->setWordWrap(true);
    // Plain text keeps a "<" in the reviewer's words from being read as markup.
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    layout->addWidget(m_summary);
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("policyRefusal"));
    m_refusal->setAccessibleName(refusalName);
    m_refusal->setWordWrap(true);
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    layout->addWidget(m_refusal);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &PolicyDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // This needs both halves of the dialog built, since showCategories() also fills the
    // assignments' category list. The share column stays blank here, because m_shown is empty
    // until showReview() runs below.
    showCategories();
    showAssignments();
    // -1 clears the category fields and disables them when the form has no categories.
    selectCategory(m_form.categories.empty() ? -1 : 0);
    if (!m_form.assignments.isEmpty())
        m_assignments->selectRow(0);
    showReview();
    resize(sizeHint().expandedTo(QSize(760, 560)));
}

QWidget* PolicyDialog::makeChoices()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    // Radio buttons exclude each other within one parent, so each pair needs its own group box to
    // be chosen independently.
    auto* blanks = new QGroupBox(blanksCaption, row);
    auto* blanksLayout = new QVBoxLayout(blanks);
    m_blanksZero = makeRadio(blanksZeroCaption, blanks);
    m_blanksNotGraded = makeRadio(blanksNotGradedCaption, blanks);
    blanksLayout->addWidget(m_blanksZero);
    blanksLayout->addWidget(m_blanksNotGraded);
    (m_form.blanksNotGraded ? m_blanksNotGraded : m_blanksZero)->setChecked(true);
    // One button of the pair is enough, because picking either toggles both. The connection comes
    // after setChecked(): the handler leads to showReview(), which uses m_categories, and that
    // table is not built yet at this point.
    connect(m_blanksNotGraded, &QRadioButton::toggled, this, [this] { onBlanksPicked(); });

    auto* mode = new QGroupBox(modeCaption, row);
    auto* modeLayout = new QVBoxLayout(mode);
    m_weighted = makeRadio(weightedCaption, mode);
    m_points = makeRadio(pointsCaption, mode);
    modeLayout->addWidget(m_weighted);
    modeLayout->addWidget(m_points);
    (m_form.weighted ? m_weighted : m_points)->setChecked(true);
    connect(m_weighted, &QRadioButton::toggled, this, [this] { onModePicked(); });

    layout->addWidget(blanks);
    layout->addWidget(mode);
    return row;
}

QWidget* PolicyDialog::makeCategories()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_categories = makeTable(categoryHeads, categoriesCaption, box, layout);
    m_categories->setObjectName(QStringLiteral("policyCategories"));
    m_categories->setSelectionMode(QAbstractItemView::SingleSelection);
    m_categories->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // selectCategory() clears and selects again under m_filling, then fills the fields once
    // itself. Without the check they would be refilled for each step in between.
    connect(m_categories, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            showCategoryFields();
    });

    auto* fields = new QFormLayout;
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("policyCategoryName"));
    m_name->setAccessibleName(spoken(nameCaption));
    m_weight = new QSpinBox(box);
    m_weight->setObjectName(QStringLiteral("policyCategoryWeight"));
    m_weight->setAccessibleName(spoken(weightCaption));
    m_weight->setRange(0, m_form.maxWeight);
    m_drop = new QSpinBox(box);
    m_drop->setObjectName(QStringLiteral("policyCategoryDrop"));
    m_drop->setAccessibleName(spoken(dropCaption));
    m_drop->setRange(0, m_form.maxDropLowest);
    fields->addRow(nameCaption, m_name);
    fields->addRow(weightCaption, m_weight);
    fields->addRow(dropCaption, m_drop);
    for (QWidget* field : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_weight),
                           static_cast<QWidget*>(m_drop)})
        if (auto* fieldLabel = qobject_cast<QLabel*>(fields->labelForField(field)))
            fieldLabel->setBuddy(field);
    layout->addLayout(fields);
    // textEdited is sent for typing but not for setText(), so filling the name field does not come
    // back as an edit. The lambda may hold the name by reference, as editCategory() runs it before
    // returning.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& name) {
        editCategory([&name](PolicyForm::Category& category) { category.name = name; });
    });
    // Unlike textEdited, valueChanged is also sent when code calls setValue(); the m_filling check
    // in editCategory() drops those calls.
    connect(m_weight, &QSpinBox::valueChanged, this, [this](int weight) {
        editCategory([weight](PolicyForm::Category& category) { category.weight = weight; });
    });
    connect(m_drop, &QSpinBox::valueChanged, this, [this](int drop) {
        editCategory([drop](PolicyForm::Category& category) { category.dropLowest = drop; });
    });

    auto* buttons = new QHBoxLayout;
    m_add = new QPushButton(addCaption, box);
    m_remove = new QPushButton(removeCaption, box);
    m_up = new QPushButton(upCaption, box);
    m_down = new QPushButton(downCaption, box);
    for (QPushButton* button : {m_add, m_remove, m_up, m_down}) {
        button->setAccessibleName(spoken(button->text()) + QStringLiteral(" category"));
        // Push buttons in a dialog are auto-default, so without this a focused one would take the
        // Enter key in place of OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    m_add->setObjectName(QStringLiteral("policyAddCategory"));
    m_remove->setObjectName(QStringLiteral("policyRemoveCategory"));
    m_up->setObjectName(QStringLiteral("policyMoveCategoryUp"));
    m_down->setObjectName(QStringLiteral("policyMoveCategoryDown"));
    layout->addLayout(buttons);
    connect(m_add, &QPushButton::clicked, this, &PolicyDialog::addCategory);
    connect(m_remove, &QPushButton::clicked, this, &PolicyDialog::removeCategory);
    connect(m_up, &QPushButton::clicked, this, [this] { moveCategory(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveCategory(1); });

    m_weightSum = new QLabel(box);
    m_weightSum->setObjectName(QStringLiteral("policyWeightSum"));
    m_weightSum->setAccessibleName(QStringLiteral("Sum of the weights"));
    m_weightSum->setTextFormat(Qt::PlainText);
    layout->addWidget(m_weightSum);
    return box;
}

QWidget* PolicyDialog::makeAssignments()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_assignments = makeTable(assignmentHeads, assignmentsCaption, box, layout);
    m_assignments->setObjectName(QStringLiteral("policyAssignments"));
    // Several assignments can be selected, and one pick in the list below then sets the category
    // of them all.
    m_assignments->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_assignments->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_assignments->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(m_assignments, &QTableWidget::itemSelectionChanged, this,
            &PolicyDialog::showAssignmentChoice);

    m_assignmentCategory = new QComboBox(box);
    m_assignmentCategory->setObjectName(QStringLiteral("policyAssignmentCategory"));
    m_assignmentCategory->setAccessibleName(spoken(assignmentCategoryCaption));
    auto* choiceLabel = new QLabel(assignmentCategoryCaption, box);
    choiceLabel->setBuddy(m_assignmentCategory);
    layout->addWidget(choiceLabel);
    layout->addWidget(m_assignmentCategory);
    // activated is sent for a user's pick, not for setCurrentIndex(). The show functions can
    // therefore move the list's index without changing any assignment's category.
    connect(m_assignmentCategory, &QComboBox::activated, this,
            &PolicyDialog::onAssignmentCategoryPicked);
    return box;
}

int PolicyDialog::currentCategory() const
{
    // The table allows a single selected row, so the first range's top row is the category's
    // index. It is read from the selection, not the current cell, which can outlast a cleared
    // selection.
    const QList<QTableWidgetSelectionRange> ranges = m_categories->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

void PolicyDialog::selectCategory(int index)
{
    m_filling = true;
    m_categories->clearSelection();
    if (index >= 0) {
        m_categories->selectRow(index);
        // The current cell moves along with the selection, so the arrow keys go on from this row.
        m_categories->setCurrentCell(index, 0);
    }
    m_filling = false;
    // Called after m_filling is lowered and for -1 too, which empties the fields.
    showCategoryFields();
}

// The table of categories and the list the assignments pick from.
void PolicyDialog::showCategories()
{
    const int count = int(m_form.categories.size());
    // Shrinking the table can drop the selected row and signal it. The fields are not refreshed
    // for that here, so a caller that changes the number or order of categories selects a row
    // afterwards.
    m_filling = true;
    m_categories->setRowCount(count);
    for (int c = 0; c < count; ++c) {
        const PolicyForm::Category& category = m_form.categories[size_t(c)];
        setCell(m_categories, c, 0, category.name);
        // In points mode the cell is blank, but the form keeps the weight, so it shows again on
        // return to weighted mode.
        setCell(m_categories, c, 1, m_form.weighted ? QString::number(category.weight) : QString());
        // These shares come from the last review and may be too few or out of date. Callers finish
        // with showReview(), which rewrites the column.
        setCell(m_categories, c, 2, c < m_shown.shares.size() ? m_shown.shares[c] : QString());
        setCell(m_categories, c, 3, QString::number(category.dropLowest));
    }
    const int picked = m_assignmentCategory->currentIndex();
    m_assignmentCategory->clear();
    m_assignmentCategory->addItem(noCategory);
    for (const PolicyForm::Category& category : m_form.categories)
        m_assignmentCategory->addItem(category.name);
    // clear() lost the index, so it is put back. Entry 0 is "No category" and category c is entry
    // c + 1, which makes `count` the last entry: with entry 3 picked and two categories left, the
    // index becomes 2.
    m_assignmentCategory->setCurrentIndex(std::min(picked, count));
    m_filling = false;
    m_add->setEnabled(count < m_form.maxCategories);
}

void PolicyDialog::showCategoryFields()
{
    const int c = currentCategory();
    const bool chosen = c >= 0;
    // The two setValue() calls below send valueChanged; the flag keeps editCategory() from
    // treating them as edits.
    m_filling = true;
    m_name->setText(chosen ? m_form.categories[size_t(c)].name : QString());
    m_weight->setValue(chosen ? m_form.categories[size_t(c)].weight : 0);
    m_drop->setValue(chosen ? m_form.categories[size_t(c)].dropLowest : 0);
    m_filling = false;
    m_name->setEnabled(chosen);
    m_weight->setEnabled(chosen && m_form.weighted);
    m_drop->setEnabled(chosen);
    m_remove->setEnabled(chosen);
    m_up->setEnabled(chosen && c > 0);
    // With three categories, index 2 gives 3 < 3, so the last one cannot move down.
    m_down->setEnabled(chosen && c + 1 < int(m_form.categories.size()));
}

void PolicyDialog::showAssignments()
{
    const int count = int(m_form.assignments.size());
    m_assignments->setRowCount(count);
    for (int a = 0; a < count; ++a) {
        // categoryOf needs an entry for each assignment, and each entry must be -1 or a valid
        // category index; neither is checked here.
        const int category = m_form.categoryOf[size_t(a)];
        setCell(m_assignments, a, 0, QString::number(a + 1));
        setCell(m_assignments, a, 1, m_form.assignments[a]);
        setCell(m_assignments, a, 2,
                category >= 0 ? m_form.categories[size_t(category)].name : noCategory);
    }
    // Rewriting cell texts does not signal a selection change, so the list is brought up to date
    // by hand.
    showAssignmentChoice();
}

// The list shows the category the selected assignments share, and nothing
// when they differ.
void PolicyDialog::showAssignmentChoice()
{
    // The set folds equal categories together. Rows in categories 2 and 2 leave {2} and show entry
    // 3; rows with none leave {-1} and show entry 0; rows in 0 and 2 leave two values, and -1
    // blanks the list.
    std::set<int> categories;
    for (const QModelIndex& row : m_assignments->selectionModel()->selectedRows())
        categories.insert(m_form.categoryOf[size_t(row.row())]);
    m_assignmentCategory->setEnabled(!categories.empty());
    m_assignmentCategory->setCurrentIndex(categories.size() == 1 ? *categories.begin() + 1 : -1);
}

void PolicyDialog::showReview()
{
    // Without a reviewer the review is empty: no shares, no texts and no refusal, so accept() lets
    // the form through.
    m_shown = m_review ? m_review(m_form) : PolicyReview();
    // The share column alone is rewritten, which leaves the selection and the fields being typed
    // in undisturbed. Rows beyond the reviewer's list get a blank share.
    for (int c = 0; c < m_categories->rowCount(); ++c)
        setCell(m_categories, c, 2, c < m_shown.shares.size() ? m_shown.shares[c] : QString());
    m_weightSum->setText(m_shown.weightSum);
    m_summary->setText(m_shown.summary);
    m_refusal->setText(m_shown.refusal);
    m_refusal->setVisible(!m_shown.refusal.isEmpty());
}

void PolicyDialog::accept()
{
    // The form is judged afresh, so OK rests on its present state and not on an earlier review.
    showReview();
    if (!m_shown.refusal.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), m_shown.refusal);
        return;
    }
    QDialog::accept();
}

void PolicyDialog::onBlanksPicked()
{
    m_form.blanksNotGraded = m_blanksNotGraded->isChecked();
    showReview();
}

void PolicyDialog::onModePicked()
{
    m_form.weighted = m_weighted->isChecked();
    const int c = currentCategory();
    showCategories();
    // Selecting the same row again refreshes the fields, because the weight field is enabled in
    // weighted mode only.
    selectCategory(c);
    showReview();
}

void PolicyDialog::editCategory(const std::function<void(PolicyForm::Category&)>& edit)
{
    const int c = currentCategory();
    // Drops the signals sent while code fills the fields, and edits with no category selected,
    // where the index would be -1.
    if (m_filling || c < 0)
        return;
    edit(m_form.categories[size_t(c)]);
    // showCategoryFields() is left out on purpose of order: the fields already hold the edit, and
    // setting the name again would move the cursor while the user types.
    showCategories();
    showAssignments(); // their categories' names
    showReview();
}

void PolicyDialog::addCategory()
{
    if (int(m_form.categories.size()) >= m_form.maxCategories)
        return;
    // The number is the count after adding, so a third category starts as "Category 3". It goes at
    // the end, which leaves the indexes in categoryOf valid and the assignments table unchanged.
    m_form.categories.push_back(
        {newCategoryName.arg(m_form.categories.size() + 1), newCategoryWeight, 0});
    showCategories();
    selectCategory(int(m_form.categories.size()) - 1);
    showReview();
    // The new category's name is typed over at once.
    m_name->setFocus(Qt::TabFocusReason);
    m_name->selectAll();
}

// The category's assignments are left without one; the later categories
// move up a place.
void PolicyDialog::removeCategory()
{
    const int c = currentCategory();
    if (c < 0)
        return;
    m_form.categories.erase(m_form.categories.begin() + c);
    // Indexes must follow the erased entry before anything is shown, as showAssignments() looks
    // names up by them. Removing category 1 turns {0, 1, 2, -1} into {0, -1, 1, -1}.
    for (int& category : m_form.categoryOf) {
        if (category == c)
            category = -1;
        else if (category > c)
            --category;
    }
    showCategories();
    showAssignments();
    // Selects the category that moved into the gap, or the new last one: removing index 2 of three
    // gives min(2, 1) = 1. Removing the only category gives -1, which clears the selection.
    selectCategory(std::min(c, int(m_form.categories.size()) - 1));
    showReview();
    m_categories->setFocus(Qt::TabFocusReason);
}

void PolicyDialog::moveCategory(int by)
{
    const int c = currentCategory();
    const int to = c + by;
    // `by` is -1 or 1 from the buttons; a move past either end, or with nothing selected, does
    // nothing.
    if (c < 0 || to < 0 || to >= int(m_form.categories.size()))
        return;
    std::swap(m_form.categories[size_t(c)], m_form.categories[size_t(to)]);
    // The two indexes trade places so that assignments stay with their category. Moving category 0
    // down turns {0, 1, 2} into {1, 0, 2}.
    for (int& category : m_form.categoryOf) {
        if (category == c)
            category = to;
        else if (category == to)
            category = c;
    }
    showCategories();
    showAssignments();
    // The selection follows the moved category, so pressing the button again carries the same one
    // further.
    selectCategory(to);
    showReview();
}

void PolicyDialog::onAssignmentCategoryPicked(int index)
{
    // Entry 0, "No category", becomes -1, and entry 3 becomes category 2. Refilling the table
    // leaves the rows selected, so another pick applies to the same assignments.
    for (const QModelIndex& row : m_assignments->selectionModel()->selectedRows())
        m_form.categoryOf[size_t(row.row())] = index - 1;
    showAssignments();
    showReview();
}
