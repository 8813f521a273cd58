/*
 * Drives the policy dialog the way a user would and checks the form that comes back. The edit
 * tests call editPolicy, which blocks until the dialog closes, so whenShown has to be armed
 * beforehand; its timer then runs the test's steps inside the dialog's own event loop. Widgets are
 * found by object name through child, and the local review function supplies predictable texts and
 * a refusal. The accessibility test needs no such detour, since it shows the dialog directly and
 * only inspects it.
 */
#include "PolicyDialog.h"
#include "QtDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs `answer` on the first top-level widget of type T shown modal.
template <typename T> void whenShown(std::function<void(T*)> answer)
{
    // Polling is needed because the caller is about to block in a modal loop and cannot act
    // itself. The timer has no parent and frees itself after its one answer.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The list of top-level widgets also holds hidden ones, so visibility decides whether
            // the dialog is really up.
            if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) {
                // Stopped before the answer runs: the answer may open another modal loop, such as
                // a message box, and a running timer would then start the same answer again inside
                // it.
                timer->stop();
                // The timer's own signal is still being handled here, so it may not be deleted at
                // once.
                timer->deleteLater();
                answer(found);
                // Ends the walk because the answer may have closed or destroyed widgets that are
                // still in the list.
                return;
            }
        }
    });
    timer->start();
}

// A reviewer that refuses a category without a name and sums the weights.
PolicyReview review(const PolicyForm& form)
{
    PolicyReview review;
    int sum = 0;
    for (const PolicyForm::Category& category : form.categories) {
        sum += category.weight;
        // One share per category in the same order, which lets a test see that the shares follow a
        // moved row.
        review.shares.append(QStringLiteral("share of ") + category.name);
        if (category.name.isEmpty())
            review.refusal = QStringLiteral("A category has no name.");
    }
    review.weightSum = QStringLiteral("Sum %1").arg(sum);
    review.summary = form.weighted ? QStringLiteral("weighted") : QStringLiteral("points");
    return review;
}

template <typename T> T* child(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    // EXPECT is used because googletest's ASSERT macros can only stand in functions that return
    // void.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Every control of the dialog is named for a screen reader and reached by
// Tab; the access keys of its captions differ from one another.
TEST(PolicyDialogTest, EveryControlIsNamedAndReachedByTab)
{
    PolicyForm form;
    form.categories = {{QStringLiteral("Homework"), 20, 1}};
    form.assignments = {QStringLiteral("HW 1")};
    form.categoryOf = {0};
    PolicyDialog dialog(QStringLiteral("Grading Policy"), form, review);
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    std::set<QWidget*> reached;
    // The focus chain is a ring, so any widget will do as a start; a dialog without a focus widget
    // begins with its successor.
    QWidget* first = dialog.focusWidget() ? dialog.focusWidget() : dialog.nextInFocusChain();
    QWidget* widget = first;
    // Normally the walk ends on coming back to the start; the limit keeps a chain that never does
    // so from hanging the test.
    for (int i = 0; i < 200; ++i) {
        // Being in the chain is not enough, since hidden, disabled and click-only widgets are in
        // it too but Tab passes over them.
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            reached.insert(widget);
        widget = widget->nextInFocusChain();
        if (widget == first)
            break;
    }
    for (const char* name : {"policyCategories", "policyCategoryName", "policyCategoryWeight",
                             "policyCategoryDrop", "policyAddCategory", "policyRemoveCategory",
                             "policyAssignments", "policyAssignmentCategory"}) {
        QWidget* control = child<QWidget>(&dialog, name);
        EXPECT_TRUE(reached.count(control)) << name;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
    }
    for (QWidget* control : reached) {
        // A spin box's own field is named by its spin box.
        if (qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(control);
        // A screen reader falls back on a button's caption, so a button with text needs no name of
        // its own.
        EXPECT_TRUE(!control->accessibleName().isEmpty() || (button && !button->text().isEmpty()))
            << control->metaObject()->className();
    }

    std::set<QChar> keys;
    QStringList captions;
    // Labels count too, because the access key in a label's text moves the focus to its buddy and
    // so competes with those of the buttons.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        captions << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QString& caption : captions) {
        const qsizetype at = caption.indexOf(u'&');
        if (at < 0 || at + 1 >= caption.size())
            continue;
        // insert() reports false for a key already taken. Lower case makes captions such as
        // "&Points" and "&print" clash, as they would on the keyboard.
        EXPECT_TRUE(keys.insert(caption[at + 1].toLower()).second) << caption.toStdString();
    }
}

// Categories are added, named, weighted, moved and removed through the
// fields below their table; an assignment takes a category from the list;
// the review's texts are shown as the form changes; OK on a refused form says
// why and keeps the dialog open; OK then gives the form as edited.
TEST(PolicyDialogTest, EditsTheFormAndRefusesWhatTheReviewRefuses)
{
    QtDialogService dialogs;
    PolicyForm form;
    form.assignments = {QStringLiteral("HW 1"), QStringLiteral("Test")};
    form.categoryOf = {-1, -1};
    bool sawRefusal = false;
    QString summary;
    QString sum;
    whenShown<PolicyDialog>([&](PolicyDialog* dialog) {
        auto* categories = child<QTableWidget>(dialog, "policyCategories");
        auto* name = child<QLineEdit>(dialog, "policyCategoryName");
        auto* weight = child<QSpinBox>(dialog, "policyCategoryWeight");
        child<QPushButton>(dialog, "policyAddCategory")->click();
        EXPECT_EQ(dialog->focusWidget(), name);
        QTest::keyClicks(name, QStringLiteral("Tests"));
        weight->setValue(60);
        child<QPushButton>(dialog, "policyAddCategory")->click();
        // Typing adds to what the field holds, so the name checked below is right only if adding a
        // category emptied the field and selected the new row.
        QTest::keyClicks(name, QStringLiteral("Homework"));
        weight->setValue(40);
        // Acts on the category just added, so Homework goes from row 1 to row 0 and Tests moves
        // down.
        child<QPushButton>(dialog, "policyMoveCategoryUp")->click();
        EXPECT_EQ(categories->item(0, 0)->text(), QStringLiteral("Homework"));
        EXPECT_EQ(categories->item(0, 1)->text(), QStringLiteral("40"));
        EXPECT_EQ(categories->item(0, 2)->text(), QStringLiteral("share of Homework"));
        sum = child<QLabel>(dialog, "policyWeightSum")->text();

        auto* assignments = child<QTableWidget>(dialog, "policyAssignments");
        auto* category = child<QComboBox>(dialog, "policyAssignmentCategory");
        assignments->selectRow(0);
        // Entry 0 of the list stands for no category, so entry 1 is category 0, here Homework, and
        // entry 2 is category 1.
        category->setCurrentIndex(1);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it itself.
        emit category->activated(1);
        assignments->selectRow(1);
        category->setCurrentIndex(2);
        emit category->activated(2);
        EXPECT_EQ(assignments->item(0, 2)->text(), QStringLiteral("Homework"));
        EXPECT_EQ(assignments->item(1, 2)->text(), QStringLiteral("Tests"));

        // A category without a name: refused, said, and the dialog stays.
        categories->selectRow(0);
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        // Armed before accept(), which does not return until the message box has been closed.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            sawRefusal = box->text() == QStringLiteral("A category has no name.");
            box->accept();
        });
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(child<QLabel>(dialog, "policyRefusal")->isVisible());
        // One valid edit is enough to hide the refusal, without another OK.
        QTest::keyClicks(name, QStringLiteral("Homework"));
        EXPECT_FALSE(child<QLabel>(dialog, "policyRefusal")->isVisible());
        summary = child<QLabel>(dialog, "policySummary")->text();
        dialog->accept();
    });

    ASSERT_TRUE(dialogs.editPolicy(QStringLiteral("Grading Policy"), form, review));

    EXPECT_TRUE(sawRefusal);
    EXPECT_EQ(summary, QStringLiteral("weighted"));
    EXPECT_EQ(sum, QStringLiteral("Sum 100"));
    // The categories come back in table order, after the move, and categoryOf counts in that same
    // order.
    EXPECT_EQ(form.categories,
              (std::vector<PolicyForm::Category>{{QStringLiteral("Homework"), 40, 0},
                                                 {QStringLiteral("Tests"), 60, 0}}));
    EXPECT_EQ(form.categoryOf, (std::vector<int>{0, 1}));
}

// Points mode keeps the weights but takes no weight; removing a category
// leaves its assignments without one; Cancel gives the form back as it was.
TEST(PolicyDialogTest, RemoveLeavesAssignmentsWithoutACategoryAndCancelKeepsTheForm)
{
    QtDialogService dialogs;
    PolicyForm form;
    form.blanksNotGraded = false;
    form.categories = {{QStringLiteral("A"), 1, 0}, {QStringLiteral("B"), 1, 0}};
    form.assignments = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    form.categoryOf = {0, 1, 1};
    // The untouched form serves as the start of both rounds and as the yardstick for Cancel.
    const PolicyForm offered = form;
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        whenShown<PolicyDialog>([accept](PolicyDialog* dialog) {
            // The radio buttons are found by caption, access key mark included, so changing a
            // caption or its key leaves them unset here.
            for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
                if (radio->text().contains(QStringLiteral("&Points")))
                    radio->setChecked(true);
                if (radio->text().contains(QStringLiteral("&not graded")))
                    radio->setChecked(true);
            }
            // Has to follow the switch to points, which is what disables the weight.
            EXPECT_FALSE(child<QSpinBox>(dialog, "policyCategoryWeight")->isEnabled());
            child<QTableWidget>(dialog, "policyCategories")->selectRow(0);
            child<QPushButton>(dialog, "policyRemoveCategory")->click();
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        PolicyForm edited = offered;
        EXPECT_EQ(dialogs.editPolicy(QStringLiteral("Grading Policy"), edited, review), accept);
        if (!accept) {
            // The same edits were made as in the OK round, so equality shows that they stay in the
            // dialog until it is accepted.
            EXPECT_EQ(edited, offered);
            continue;
        }
        EXPECT_FALSE(edited.weighted);
        EXPECT_TRUE(edited.blanksNotGraded);
        EXPECT_EQ(edited.categories,
                  (std::vector<PolicyForm::Category>{{QStringLiteral("B"), 1, 0}}));
        // Category 0 is gone, so its assignment gets -1, and the former category 1 moves down to
        // 0: {0, 1, 1} becomes {-1, 0, 0}.
        EXPECT_EQ(edited.categoryOf, (std::vector<int>{-1, 0, 0}));
    }
}

} // namespace
