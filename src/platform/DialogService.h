#pragma once

#include "FontChoice.h"
#include "PolicyForm.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// The modal dialogs (messages, text input, file, folder and font choice)
// through which every command talks to the teacher.
// Commands call this interface only, so a test can drive any dialogue with a
// scripted double. Line breaks in prompts are "\n".
class DialogService
{
public:
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Icon { None, Critical, Information };
    enum class Reply { Ok, Cancel, Yes, No };

    // The title a message box shows when it is given none.
    static QString applicationTitle() { return QStringLiteral("Quillery"); }

    virtual ~DialogService() = default;

    // The button pressed. A Yes/No question closed without an answer (Escape,
    // the close button) returns Cancel, which a caller that looks for Yes
    // alone takes as No. `defaultButton` is the one Enter presses; without
    // it the toolkit's own (Yes, OK).
    virtual Reply message(const QString& prompt, Buttons buttons = Buttons::Ok,
                          Icon icon = Icon::None, const QString& title = QString(),
                          std::optional<Reply> defaultButton = std::nullopt) = 0;

    // A question answered by one of the command's own buttons, `buttons`
    // from left to right ("Replace", "Save As...", "Cancel"): the index of
    // the button pressed. Enter presses `defaultButton`; Escape and the close
    // button press `escapeButton`, the answer that changes nothing.
    virtual int ask(const QString& prompt, const QString& title, const QStringList& buttons,
                    int defaultButton, int escapeButton, Icon icon = Icon::None) = 0;

    // The field's text on OK; the empty text on Cancel or when closed.
    virtual QString input(const QString& prompt, const QString& title,
                          const QString& defaultText = QString()) = 0;
    // An input box whose empty reply is an answer of its own, for a text the
    // teacher may clear: the field's text on OK, the empty text included;
    // none on Cancel or when closed.
    virtual std::optional<QString> inputOrCancel(const QString& prompt, const QString& title,
                                                 const QString& defaultText = QString()) = 0;

    // The full path chosen, or the empty text when cancelled. `filter` is
    // given as "Description|*.ext"; no extension is added to a typed name.
    // `folder` is where the dialog opens; a save dialog given a path with a
    // file name offers that name.
    virtual QString openFile(const QString& title, const QString& filter,
                             const QString& folder) = 0;
    virtual QString saveFile(const QString& title, const QString& filter,
                             const QString& folder) = 0;

    // A folder, or the empty text when cancelled (where backups go).
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;

    // The font picked, or `current` when cancelled.
    virtual FontChoice chooseFont(const FontChoice& current) = 0;

    // What a change will do, shown before it is made: a summary, then each
    // section that has lines, under its heading.
    struct PlanSection
    {
        QString heading;
        QStringList lines;
    };
    // True when the teacher takes the button named `acceptText`; false on
    // Cancel or when the dialog is closed.
    virtual bool confirmPlan(const QString& title, const QString& summary,
                             const std::vector<PlanSection>& sections,
                             const QString& acceptText) = 0;

    // A few choices made at once: each a list of options, one of them
    // picked (a drop-down list), or without options a check box (picked 1
    // when checked).
    struct Choice
    {
        QString label;
        QStringList options;
        int picked = 0;
    };
    // True when the teacher takes the button named `acceptText`, with
    // `choices` as made; false on Cancel or when the dialog is closed, with
    // `choices` as they were.
    virtual bool chooseOptions(const QString& title, const QString& prompt,
                               std::vector<Choice>& choices, const QString& acceptText) = 0;

    // The grading policy of a sheet, edited in one dialog: blanks, mode,
    // categories and each assignment's category. `review` judges the form
    // whenever it changes, and the dialog shows what it says; OK is taken
    // only while the review finds no refusal (a refusal is said in the
    // dialog, which stays open). True on OK, with `form` as edited; false on
    // Cancel or when closed, with `form` as it was.
    virtual bool editPolicy(const QString& title, PolicyForm& form,
                            const PolicyReviewer& review) = 0;

    // While work outside the window goes on (the print service is asked, a
    // file is read on a thread of its own): a small window titled `title`
    // with `text`, a bar and a Cancel button, and a busy cursor over the
    // window, until `done` gives true (it is asked every few milliseconds),
    // the teacher cancels, or `limit` passes. The bar shows `percentDone`
    // (asked as often, 0 to 100) when it is given, else that the work goes
    // on. The window keeps painting meanwhile; the teacher's other input
    // waits.
    enum class WaitEnd { Done, Cancelled, TimedOut };
    virtual WaitEnd waitFor(const QString& title, const QString& text,
                            const std::function<bool()>& done, std::chrono::milliseconds limit,
                            const std::function<int()>& percentDone = {}) = 0;

    // A plain text to read (the help), in a read-only window that the
    // teacher closes.
    virtual void showText(const QString& title, const QString& text) = 0;
};
