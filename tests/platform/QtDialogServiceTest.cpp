/*
 * Checks what the Qt dialogs show and what they give back, with the test itself playing the user.
 * A dialog call blocks until its dialog ends, so each test first arms `whenShown` with a callback
 * and only then makes the call. The callback runs inside that blocked call, copies titles, texts
 * and button states into locals of the test, and presses or closes something. Once the call has
 * returned, the test compares its result and those copies. One arming serves one dialog, so a
 * second call needs a second `whenShown` before it.
 */
#include "QtDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

namespace {

// Runs `answer` on the modal dialog as soon as the event loop shows it.
void whenShown(std::function<void(QWidget*)> answer)
{
    // On the heap, because this function returns before the dialog exists; the timer lives on
    // until it has found one.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // Null until a dialog is open; the timer then simply tries again 10 ms later.
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // Stopped before `answer` runs: if the answer lets events be handled, or another
            // dialog opens later, a timer still ticking would run the same answer again.
            timer->stop();
            // Not a plain delete: this code runs from the timer's own signal, and deleting the
            // timer here would destroy the lambda, with `answer` in it, while it is in use.
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// What a message box showed, copied while it was open so that the test can compare it after the
// call has returned.
struct Seen
{
    QString title;
    QString text;
    // Captions without the '&' that marks a shortcut key.
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Notes what the message box shows, then presses the button with `caption`.
void pressButton(Seen& seen, const QString& caption)
{
    // `caption` is captured by value, since this function has returned by the time the box shows.
    // `seen` is held by reference and has to outlive the message call.
    whenShown([&seen, caption](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        QAbstractButton* chosen = nullptr;
        // The loop goes on after a match, so that `seen.buttons` holds every caption and not just
        // those up to the pressed one.
        for (QAbstractButton* button : box->buttons()) {
            // A caption may carry a shortcut mark, as "&Yes" does; without it, it compares equal
            // to the plain "Yes" of the tests.
            const QString text = button->text().remove(QLatin1Char('&'));
            seen.buttons << text;
            if (text == caption)
                chosen = button;
        }
        ASSERT_NE(chosen, nullptr) << caption.toStdString();
        chosen->click();
    });
}

} // namespace

TEST(QtDialogServiceTest, FilterBecomesQtFilter)
{
    EXPECT_EQ(QtDialogService::qtFilter(QStringLiteral("Gradesheet|*.qly")),
              QStringLiteral("Gradesheet (*.qly)"));
    // Captions and patterns alternate between the bars: four fields make two pairs, each written
    // as caption and pattern in brackets, joined by Qt's ";;".
    EXPECT_EQ(QtDialogService::qtFilter(QStringLiteral("A|*.a|B|*.b")),
              QStringLiteral("A (*.a);;B (*.b)"));
}

TEST(QtDialogServiceTest, MessageBoxButtonsIconsAndTitles)
{
    using DS = DialogService;
    // `buttons`, `icon` and `title` go into the call and `press` is the caption clicked; `reply`
    // and the `shown` fields are what must come out.
    struct Case
    {
        DS::Buttons buttons;
        DS::Icon icon;
        QString title;
        QString press;
        DS::Reply reply;
        QStringList shownButtons;
        QMessageBox::Icon shownIcon;
        QString shownTitle;
    };
    // An empty title has to show as "Quillery", while a given one shows unchanged.
    const Case cases[] = {
        {DS::Buttons::Ok,
         DS::Icon::None,
         QString(),
         QStringLiteral("OK"),
         DS::Reply::Ok,
         {QStringLiteral("OK")},
         QMessageBox::NoIcon,
         QStringLiteral("Quillery")},
        {DS::Buttons::OkCancel,
         DS::Icon::Critical,
         QStringLiteral("Error"),
         QStringLiteral("Cancel"),
         DS::Reply::Cancel,
         {QStringLiteral("OK"), QStringLiteral("Cancel")},
         QMessageBox::Critical,
         QStringLiteral("Error")},
        {DS::Buttons::YesNo,
         DS::Icon::Information,
         QStringLiteral("Exit Check"),
         QStringLiteral("Yes"),
         DS::Reply::Yes,
         {QStringLiteral("Yes"), QStringLiteral("No")},
         QMessageBox::Information,
         QStringLiteral("Exit Check")},
        {DS::Buttons::YesNo,
         DS::Icon::None,
         QString(),
         QStringLiteral("No"),
         DS::Reply::No,
         {QStringLiteral("Yes"), QStringLiteral("No")},
         QMessageBox::NoIcon,
         QStringLiteral("Quillery")},
    };
    QtDialogService dialogs;
    for (const Case& c : cases) {
        // New for each case, because `pressButton` appends to the button list; a shared one would
        // still hold the captions of the case before.
        Seen seen;
        pressButton(seen, c.press);
        const DS::Reply reply =
            dialogs.message(QStringLiteral("Line one\nLine two"), c.buttons, c.icon, c.title);
        EXPECT_EQ(reply, c.reply) << c.press.toStdString();
        EXPECT_EQ(seen.title, c.shownTitle);
        EXPECT_EQ(seen.text, QStringLiteral("Line one\nLine two"));
        EXPECT_EQ(seen.icon, c.shownIcon);
        // Sorted on both sides, so this test settles which buttons the box has but not their
        // order.
        QStringList sortedShown = seen.buttons;
        QStringList sortedExpected = c.shownButtons;
        sortedShown.sort();
        sortedExpected.sort();
        EXPECT_EQ(sortedShown, sortedExpected);
    }
}

// A question closed without an answer (Escape, the close button) is neither
// Yes nor No, and a box given a default button presses it on Enter.
TEST(QtDialogServiceTest, AQuestionClosedWithoutAnAnswerIsCancelled)
{
    using DS = DialogService;
    // A Yes/No box has no Cancel button, yet dismissing it has to give `Reply::Cancel`, so that a
    // caller can tell it from a pressed No. A box with OK alone gives Ok on Escape, as there is
    // nothing else to choose.
    const struct
    {
        const char* intent;
        DS::Buttons buttons;
        std::function<void(QMessageBox*)> act;
        DS::Reply reply;
    } cases[] = {
        {"Escape on Yes/No", DS::Buttons::YesNo,
         [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, DS::Reply::Cancel},
        {"closed Yes/No", DS::Buttons::YesNo, [](QMessageBox* box) { box->close(); },
         DS::Reply::Cancel},
        {"Escape on OK/Cancel", DS::Buttons::OkCancel,
         [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, DS::Reply::Cancel},
        {"Escape on OK", DS::Buttons::Ok,
         [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, DS::Reply::Ok},
        {"No pressed after a key", DS::Buttons::YesNo,
         [](QMessageBox* box) {
             // The letter must neither close nor answer the box: the reply has to come from the
             // click on No that follows.
             QTest::keyClick(box, Qt::Key_A);
             box->button(QMessageBox::No)->click();
         },
         DS::Reply::No},
    };
    QtDialogService dialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        // Holding `c` by reference works because the message call below blocks until the box is
        // answered, within the same round of the loop.
        whenShown([&c](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            c.act(box);
        });
        EXPECT_EQ(dialogs.message(QStringLiteral("Sure?"), c.buttons), c.reply);
    }

    // Both buttons take their turn as the default, so a box that always preferred the same one
    // would fail in one of the rounds.
    for (const DS::Reply defaultButton : {DS::Reply::Yes, DS::Reply::No}) {
        QString shownDefault;
        whenShown([&shownDefault](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            // Read before the key press, which ends the box.
            shownDefault = box->defaultButton()->text().remove(u'&');
            // The key goes to the box and not to a button, so it is the box's default button that
            // answers.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.message(QStringLiteral("Keep it?"), DS::Buttons::YesNo, DS::Icon::None,
                                  QString(), defaultButton),
                  defaultButton);
        EXPECT_EQ(shownDefault, defaultButton == DS::Reply::Yes ? "Yes" : "No");
    }
}

// A question with the command's own buttons shows them in order, gives the
// index of the one pressed, and takes Escape or the close button as its
// escape button; Enter presses its default.
TEST(QtDialogServiceTest, AQuestionWithItsOwnButtonsGivesTheButtonPressed)
{
    // The position in this list is the reply: Replace is 0, Save As... is 1, Cancel is 2.
    const QStringList buttons{QStringLiteral("Replace"), QStringLiteral("Save As..."),
                              QStringLiteral("Cancel")};
    const struct
    {
        const char* intent;
        std::function<void(QMessageBox*)> act;
        int reply;
    } cases[] = {
        {"Save As... clicked",
         [](QMessageBox* box) {
             for (QAbstractButton* button : box->buttons())
                 if (button->text() == QStringLiteral("Save As..."))
                     button->click();
         },
         1},
        {"Enter presses the default",
         [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, 0},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, 2},
        {"closed", [](QMessageBox* box) { box->close(); }, 2},
    };
    QtDialogService qtDialogs;
    // `ask` is called through the base class, so its signature is the one that `DialogService`
    // declares.
    DialogService& dialogs = qtDialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        QStringList shown;
        QString title;
        whenShown([&c, &shown, &title](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            // Taken as they are, with no '&' removed: the captions have to reach the buttons
            // exactly as the caller wrote them.
            for (QAbstractButton* button : box->buttons())
                shown << button->text();
            c.act(box);
        });
        // The last two arguments are indexes into `buttons`: 0 makes Replace the default that
        // Enter presses, and 2 makes Cancel the answer to Escape and to closing the box.
        EXPECT_EQ(dialogs.ask(QStringLiteral("Replace it?"), QStringLiteral("Save Gradesheet"),
                              buttons, 0, 2),
                  c.reply);
        EXPECT_EQ(title, QStringLiteral("Save Gradesheet"));
        // Compared unsorted, since here the order of the buttons counts too.
        EXPECT_EQ(shown, buttons);
    }
}

TEST(QtDialogServiceTest, InputBoxGivesTheTextOnOkAndEmptyOnCancel)
{
    QtDialogService dialogs;
    QString shownTitle;
    QString shownPrompt;
    QString shownDefault;
    whenShown([&](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        shownTitle = dialog->windowTitle();
        shownPrompt = dialog->labelText();
        shownDefault = dialog->textValue();
        // Replaces the offered "Nobody", so the reply can only match if it comes from the field
        // and not from the default.
        dialog->setTextValue(QStringLiteral("Ann Lee"));
        dialog->accept();
    });
    EXPECT_EQ(dialogs.input(QStringLiteral("Name?\nFirst and last"), QStringLiteral("Add Student"),
                            QStringLiteral("Nobody")),
              QStringLiteral("Ann Lee"));
    EXPECT_EQ(shownTitle, QStringLiteral("Add Student"));
    EXPECT_EQ(shownPrompt, QStringLiteral("Name?\nFirst and last"));
    EXPECT_EQ(shownDefault, QStringLiteral("Nobody"));

    whenShown([](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
    // Cancel gives an empty text and not the offered "Nobody". From this call a caller can't tell
    // it from a field cleared and accepted; `inputOrCancel` is there for that.
    EXPECT_EQ(dialogs.input(QStringLiteral("Name?"), QStringLiteral("Add Student"),
                            QStringLiteral("Nobody")),
              QString());
}

// The input box that tells a cleared field from Cancel.
TEST(QtDialogServiceTest, InputOrCancelTellsAnEmptyFieldFromCancel)
{
    QtDialogService dialogs;
    whenShown([](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        // Clears the "S001" the field was opened with, then accepts.
        dialog->setTextValue(QString());
        dialog->accept();
    });
    // An optional that holds an empty text is not equal to `nullopt`, so this check and the one
    // after Cancel can't both pass on the same reply.
    EXPECT_EQ(dialogs.inputOrCancel(QStringLiteral("ID?"), QStringLiteral("Edit Student"),
                                    QStringLiteral("S001")),
              std::optional<QString>(QString()));

    whenShown([](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
    EXPECT_EQ(dialogs.inputOrCancel(QStringLiteral("ID?"), QStringLiteral("Edit Student"),
                                    QStringLiteral("S001")),
              std::nullopt);
}

TEST(QtDialogServiceTest, FontDialogCancelKeepsTheCurrentFont)
{
    QtDialogService dialogs;
    const FontChoice current{QStringLiteral("Arial"), 10.0f};
    whenShown([](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
    EXPECT_EQ(dialogs.chooseFont(current), current);

    whenShown([](QWidget* widget) {
        auto* dialog = qobject_cast<QFontDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        QFont font = dialog->currentFont();
        // Only the size is changed; the family stays the one the dialog opened on.
        font.setPointSizeF(12);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    const FontChoice picked = dialogs.chooseFont(current);
    EXPECT_EQ(picked.size, 12.0f);
    // The name just has to be there; which name comes back is the subject of the next test.
    EXPECT_FALSE(picked.name.isEmpty());
}

// OK on the face the dialog opened on keeps the stored name, also when that
// name is an alias of the face (Times New Roman for Liberation Serif);
// another face takes its own name.
TEST(QtDialogServiceTest, FontDialogKeepsTheStoredNameOfTheFaceItResolvesTo)
{
    QtDialogService dialogs;
    for (const QString name : {"Times New Roman", "Courier New", "DejaVu Sans"}) {
        SCOPED_TRACE(name.toStdString());
        const FontChoice current{name, 14.0f};
        // Accepts without touching anything, so whatever differs from `current` afterwards would
        // come from the way through the dialog.
        whenShown([](QWidget* widget) { static_cast<QDialog*>(widget)->accept(); });
        EXPECT_EQ(dialogs.chooseFont(current), current);
    }

    const FontChoice times{QStringLiteral("Times New Roman"), 14.0f};
    QString other;
    whenShown([&other](QWidget* widget) {
        auto* dialog = qobject_cast<QFontDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        QFont font = dialog->currentFont();
        // The new family has to differ from the one the dialog opened on, or nothing would change
        // and the stored name would rightly be kept. Where Times New Roman already resolves to
        // DejaVu Sans, DejaVu Serif is taken instead.
        other = font.family() == QStringLiteral("DejaVu Sans") ? QStringLiteral("DejaVu Serif")
                                                               : QStringLiteral("DejaVu Sans");
        font.setFamily(other);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    const FontChoice picked = dialogs.chooseFont(times);
    // The expected name is also resolved by Qt, so the check holds where `other` is not installed
    // and another face stands in for it.
    EXPECT_EQ(picked.name, QFontInfo(QFont(other)).family());
    EXPECT_EQ(picked.size, 14.0f);
}

// The plan dialog shows its summary and its lists as plain text (a name
// with markup stays as typed), leaves out empty lists, and changes nothing
// on Enter: Cancel is its default button.
TEST(QtDialogServiceTest, PlanDialogShowsThePlanAndAsksFirst)
{
    QtDialogService dialogs;
    // The second section has a heading but no entries, so its heading must not appear at all.
    const std::vector<DialogService::PlanSection> sections = {
        {QStringLiteral("Students added"), {QStringLiteral("<b>Ann</b>")}},
        {QStringLiteral("Scores that change"), {}},
    };
    for (const QString& press : {QStringLiteral("Import"), QStringLiteral("Cancel")}) {
        SCOPED_TRACE(press.toStdString());
        QString title;
        QString summary;
        QString details;
        QStringList buttons;
        QString defaultButton;
        whenShown([&](QWidget* dialog) {
            title = dialog->windowTitle();
            // This takes the first label found in the dialog, so the summary has to come before
            // any other label.
            summary = dialog->findChild<QLabel*>()->text();
            // The view is looked up by its object name, which the dialog has to keep. Were a name
            // read as markup, the plain text would say "Ann" and the check for "<b>Ann</b>" would
            // fail.
            details =
                dialog->findChild<QTextBrowser*>(QStringLiteral("planDetails"))->toPlainText();
            QAbstractButton* chosen = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                buttons << button->text().remove(u'&');
                if (button->isDefault())
                    defaultButton = button->text().remove(u'&');
                if (button->text().remove(u'&') == press)
                    chosen = button;
            }
            ASSERT_NE(chosen, nullptr);
            chosen->click();
        });
        const bool accepted = dialogs.confirmPlan(QStringLiteral("Import Plan"),
                                                  QStringLiteral("1 student will be added."),
                                                  sections, QStringLiteral("Import"));
        // The same plan is shown in both rounds; only the button pressed decides the result.
        EXPECT_EQ(accepted, press == QStringLiteral("Import"));
        EXPECT_EQ(title, QStringLiteral("Import Plan"));
        EXPECT_EQ(summary, QStringLiteral("1 student will be added."));
        EXPECT_TRUE(details.contains(QStringLiteral("Students added"))) << details.toStdString();
        EXPECT_TRUE(details.contains(QStringLiteral("<b>Ann</b>"))) << details.toStdString();
        EXPECT_FALSE(details.contains(QStringLiteral("Scores that change")));
        // Order counts here: the caller's own caption first, then Cancel.
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Import"), QStringLiteral("Cancel")}));
        EXPECT_EQ(defaultButton, QStringLiteral("Cancel"));
    }
}

// The options dialog shows each choice as a drop-down list or a check box,
// named for a screen reader and reached by Tab; its button takes the
// choices as made, Cancel leaves them as they were.
TEST(QtDialogServiceTest, OptionsDialogGivesTheChoicesAsMade)
{
    QtDialogService dialogs;
    // A choice with a list of texts becomes a drop-down list and `picked` is the index in it, here
    // 1 for Semicolon. A choice without texts becomes a check box, where `picked` is 0 for clear
    // and 1 for checked.
    const std::vector<DialogService::Choice> offered = {
        {QStringLiteral("&Delimiter:"), {QStringLiteral("Comma"), QStringLiteral("Semicolon")}, 1},
        {QStringLiteral("Decimal &comma"), {}, 0},
    };
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        // A fresh copy for each round, because the call writes the picks back into the vector it
        // is given.
        std::vector<DialogService::Choice> choices = offered;
        QStringList names;
        QString title;
        bool reachable = true;
        whenShown([&](QWidget* dialog) {
            title = dialog->windowTitle();
            auto* list = dialog->findChild<QComboBox*>();
            auto* box = dialog->findChild<QCheckBox*>();
            ASSERT_NE(list, nullptr);
            ASSERT_NE(box, nullptr);
            // A screen reader gets the labels without their '&' marks: "&Delimiter:" is read as
            // "Delimiter:".
            names << list->accessibleName() << box->accessibleName();
            // Tab focus is one bit of the policy, so a widget that also takes focus by click or
            // wheel passes as well.
            reachable = list->focusPolicy() & Qt::TabFocus && box->focusPolicy() & Qt::TabFocus;
            EXPECT_EQ(list->currentIndex(), 1);
            EXPECT_FALSE(box->isChecked());
            // Both choices are moved off their starting values in both rounds, so the cancelled
            // round shows that the edits are dropped and not just that none were made.
            list->setCurrentIndex(0);
            box->setChecked(true);
            if (accept)
                QTest::keyClick(dialog, Qt::Key_Return); // the accept button is the default
            else
                static_cast<QDialog*>(dialog)->reject();
        });
        EXPECT_EQ(dialogs.chooseOptions(QStringLiteral("Export Grades"), QStringLiteral("How?"),
                                        choices, QStringLiteral("Export...")),
                  accept);
        EXPECT_EQ(title, QStringLiteral("Export Grades"));
        EXPECT_EQ(names,
                  (QStringList{QStringLiteral("Delimiter:"), QStringLiteral("Decimal comma")}));
        EXPECT_TRUE(reachable);
        // Accepted, the picks go from 1 and 0 to 0 and 1; cancelled, they stay 1 and 0.
        EXPECT_EQ(choices[0].picked, accept ? 0 : 1);
        EXPECT_EQ(choices[1].picked, accept ? 1 : 0);
    }
}

// The wait window shows at once with Cancel, over a window that shows a
// busy cursor; it ends when the work is done, at Cancel (within half a
// second) or at the time limit, and the window's events go on meanwhile.
TEST(QtDialogServiceTest, WaitWindowEndsWhenDoneCancelledOrTimedOut)
{
    QWidget window;
    window.show();
    QtDialogService dialogs(&window);
    using WaitEnd = DialogService::WaitEnd;
    QElapsedTimer clock;
    // Makes a test for "so many milliseconds since the clock started". `ms` is copied, as it is
    // gone once this lambda returns; the clock is shared, so starting it just before the wait sets
    // the zero point.
    const auto doneAfter = [&clock](qint64 ms) {
        return [&clock, ms] { return clock.elapsed() >= ms; };
    };

    for (const WaitEnd expected : {WaitEnd::Done, WaitEnd::Cancelled, WaitEnd::TimedOut}) {
        SCOPED_TRACE(int(expected));
        QString title;
        QStringList buttons;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        // Stays -1 unless the Cancel click really happened.
        qint64 cancelledAt = -1;
        int ticks = 0;
        QTimer tick;
        // These ticks come from outside the wait window, so they count only if the wait lets the
        // program's other events through.
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(20);
        whenShown([&](QWidget* dialog) {
            title = dialog->windowTitle();
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                buttons << button->text().remove(u'&');
            cursor = window.cursor().shape();
            if (expected == WaitEnd::Cancelled) {
                // Cancel is pressed a little later, so the window has been running for a while.
                // With `dialog` as its context, the shot is dropped if the dialog is gone by then.
                QTimer::singleShot(100, dialog, [&cancelledAt, &clock, dialog] {
                    cancelledAt = clock.elapsed();
                    for (QPushButton* button : dialog->findChildren<QPushButton*>())
                        button->click();
                });
            }
        });
        clock.start();
        // Each round leaves just one way to end. Done comes at 200 ms, far below the limit of
        // 5000; for the other two the work never finishes, and the limit is 300 ms where it is
        // meant to be reached and 5000 where Cancel comes first.
        const WaitEnd end =
            dialogs.waitFor(QStringLiteral("Printing..."), QStringLiteral("On its way."),
                            expected == WaitEnd::Done ? std::function<bool()>(doneAfter(200))
                                                      : std::function<bool()>([] { return false; }),
                            std::chrono::milliseconds(expected == WaitEnd::TimedOut ? 300 : 5000));
        const qint64 elapsed = clock.elapsed();
        EXPECT_EQ(end, expected);
        EXPECT_EQ(title, QStringLiteral("Printing..."));
        EXPECT_EQ(buttons, QStringList{QStringLiteral("Cancel")});
        EXPECT_EQ(cursor, Qt::WaitCursor);
        // The busy cursor must be gone again after every kind of ending.
        EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
        // The shortest wait is the one cancelled 100 ms after the window is seen; at 20 ms a tick
        // that leaves room for about five.
        EXPECT_GE(ticks, 3);
        if (expected == WaitEnd::Cancelled) {
            ASSERT_GE(cancelledAt, 0);
            // Counted from the click and not from the start of the wait, so the 100 ms before the
            // click don't use up the half second.
            EXPECT_LT(elapsed - cancelledAt, 500);
        }
        if (expected == WaitEnd::TimedOut) {
            EXPECT_GE(elapsed, 300);
            EXPECT_LT(elapsed, 3000);
        }
    }
}

// Given how much is done, the bar shows it as the work goes on; without,
// it runs for as long as the work takes.
TEST(QtDialogServiceTest, WaitWindowShowsHowMuchIsDone)
{
    QtDialogService dialogs;
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told);
        int percent = 0;
        QList<int> seen;
        int maximum = -1;
        whenShown([&](QWidget* dialog) {
            auto* bar = dialog->findChild<QProgressBar*>();
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->accessibleName(), QStringLiteral("Import Students or Grades"));
            maximum = bar->maximum();
            // A child of the dialog, so it stops with the dialog and can't touch the bar
            // afterwards.
            auto* step = new QTimer(dialog);
            // `bar` is a local of the callback and has to be copied, as the callback has returned
            // when the first step comes. The variables held by reference belong to the test and
            // outlive the wait.
            QObject::connect(step, &QTimer::timeout, dialog, [&, bar] {
                // Only changes are noted, so the size of `seen` is the number of different values
                // shown in a row.
                if (seen.isEmpty() || seen.last() != bar->value())
                    seen << bar->value();
                percent += 10;
            });
            step->start(30);
        });
        // The work counts as done once `percent` passes 100: eleven steps of 10, about a third of
        // a second at 30 ms each. In the second round the progress function is empty, which stands
        // for "not told".
        const DialogService::WaitEnd end = dialogs.waitFor(
            QStringLiteral("Import Students or Grades"), QStringLiteral("Reading grades.csv..."),
            [&] { return percent > 100; }, std::chrono::seconds(10),
            told ? std::function<int()>([&] { return percent; }) : std::function<int()>());
        EXPECT_EQ(end, DialogService::WaitEnd::Done);
        // A QProgressBar whose minimum and maximum are both 0 shows a moving busy bar instead of a
        // share done.
        EXPECT_EQ(maximum, told ? 100 : 0);
        if (told) {
            // The steps pass through all the tens up to 100, but the bar may lag behind or skip
            // some. Five values, never falling and ending at 80 or more, are enough.
            ASSERT_GE(seen.size(), 5);
            EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
            EXPECT_GE(seen.last(), 80);
        }
    }
}

// The text window shows the text as it stands, read only, and every line's
// characters equally wide (the help text lines up in columns of blanks),
// whatever the desktop's fixed font is; Close closes it.
TEST(QtDialogServiceTest, TextWindowShowsTheTextReadOnly)
{
    QtDialogService dialogs;
    // The tags have to survive as typed, and the run of blanks after them has to keep its length.
    const QString text = QStringLiteral("HOW TO USE\n<b>New</b>          Starts an empty sheet.\n");
    // Four lines of eight characters each: narrow ones, wide ones, a mixture, and blanks alone.
    // Only a font with equal widths gives them all the same length.
    const QStringList columns = {QStringLiteral("iiiiiiii"), QStringLiteral("MMMMMMMM"),
                                 QStringLiteral("W.l|1 ,m"), QStringLiteral("        ")};
    QString title;
    QString shown;
    bool readOnly = false;
    QList<qreal> widths;
    whenShown([&](QWidget* dialog) {
        title = dialog->windowTitle();
        auto* view = dialog->findChild<QPlainTextEdit*>(QStringLiteral("textView"));
        ASSERT_NE(view, nullptr);
        shown = view->toPlainText();
        readOnly = view->isReadOnly();
        // Measured with the view's own font and for the view as the device, so the widths are
        // those the reader would see.
        const QFontMetricsF metrics(view->font(), view);
        for (const QString& line : columns)
            widths << metrics.horizontalAdvance(line);
        QPushButton* close =
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
        ASSERT_NE(close, nullptr);
        close->click();
    });
    dialogs.showText(QStringLiteral("How To Use"), text);
    EXPECT_EQ(title, QStringLiteral("How To Use"));
    // The ends are trimmed, so the final line break is left out of the comparison; everything
    // between has to match.
    EXPECT_EQ(shown.trimmed().toStdString(), text.trimmed().toStdString());
    EXPECT_TRUE(readOnly);
    // Stops the test if the callback measured nothing; the loop below would otherwise pass without
    // comparing a single line.
    ASSERT_EQ(widths.size(), columns.size());
    for (qsizetype i = 1; i < widths.size(); ++i)
        EXPECT_DOUBLE_EQ(widths[i], widths[0]) << columns[i].toStdString();
}
