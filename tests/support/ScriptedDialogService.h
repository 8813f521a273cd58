#pragma once

#include "DialogService.h"
#include "PrintFont.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// A dialog service that answers from a script. A test queues, in order, each
// dialog it expects with its reply; the double records every dialog shown
// and fails the running test on a dialog it was not told to expect, on one
// of another kind than expected, and (when destroyed or on verify()) on
// expected dialogs that were never shown.
//
//     ScriptedDialogService dialogs;
//     dialogs.expectInput("Ann");                 // any input box, typed "Ann"
//     dialogs.expectInput(QString());             // Cancel
//     dialogs.expectMessage(Reply::Yes);
//     ...run the command...
//     EXPECT_EQ(dialogs.shown()[0].prompt, "...");
class ScriptedDialogService : public DialogService
{
public:
    enum class Kind {
        Message,
        Ask,
        Input,
        OpenFile,
        SaveFile,
        ChooseFolder,
        ChooseFont,
        Plan,
        Options,
        Policy,
        Wait,
        Text
    };

    // One dialog as the command showed it.
    struct Shown
    {
        Kind kind = Kind::Message;
        QString prompt;      // message and input prompt; empty for the others
        QString title;       // as given by the command (empty when none given)
        QString defaultText; // input default text
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        std::optional<Reply> defaultButton; // message box: the one Enter presses
        QStringList buttonTexts;            // question with its own buttons
        int defaultIndex = -1;              // ... the one Enter presses
        int escapeIndex = -1;               // ... the one Escape presses
        QString filter;                     // file dialogs
        QString folder;                     // file and folder dialogs
        PrintFont font;                     // font dialog: the current font passed in
        // plan dialog: the summary is the prompt, the accept button's text
        // the default text; text window: the text is the prompt
        std::vector<PlanSection> sections;
        // options dialog: the prompt is the prompt, the accept button's text
        // the default text; the choices as offered
        std::vector<Choice> choices;
        // wait window: the last share of the work done it showed, or -1
        // when it was given none to show
        int percentDone = -1;
        // grading policy dialog: the form as offered and what its review
        // said of it; then, when OK was pressed, the form as edited and the
        // review at OK (a refusal there keeps the dialog open: the double
        // then cancels it, as the teacher who reads the refusal does)
        PolicyForm policyOffered;
        PolicyReview reviewOffered;
        std::optional<PolicyForm> policyEdited;
        PolicyReview reviewAtOk;
    };

    ScriptedDialogService() = default;
    ScriptedDialogService(const ScriptedDialogService&) = delete;
    ScriptedDialogService& operator=(const ScriptedDialogService&) = delete;
    ~ScriptedDialogService() override;

    // Expectations, answered in the order queued. The optional title or
    // prompt, when given, is checked against what the command shows.
    ScriptedDialogService& expectMessage(Reply reply = Reply::Ok);
    // A question with the command's own buttons, answered by the button of
    // this index; without one, closed without an answer (Escape).
    ScriptedDialogService& expectAsk(std::optional<int> button);
    ScriptedDialogService& expectInput(const QString& reply);
    ScriptedDialogService& expectInput(const QString& title, const QString& reply);
    ScriptedDialogService& expectInputCancel();
    ScriptedDialogService& expectOpenFile(const QString& path);
    ScriptedDialogService& expectSaveFile(const QString& path);
    ScriptedDialogService& expectChooseFolder(const QString& folder);
    // The font picked; without one the dialog is cancelled (returns current).
    ScriptedDialogService& expectChooseFont(std::optional<PrintFont> picked = std::nullopt);
    // The plan dialog, accepted or cancelled.
    ScriptedDialogService& expectPlan(bool accept);
    // The options dialog: accepted with these picks, one per choice in
    // order; cancelled without.
    ScriptedDialogService& expectOptions(std::optional<std::vector<int>> picks);
    // The grading policy dialog: the form edited by `edit`, then OK.
    ScriptedDialogService& expectPolicy(std::function<void(PolicyForm&)> edit);
    // The grading policy dialog, cancelled.
    ScriptedDialogService& expectPolicyCancel();
    // The wait window: it waits as the real one does (events go on being
    // handled) until the work is done or the time is up.
    ScriptedDialogService& expectWait();
    // The wait window, cancelled at once.
    ScriptedDialogService& expectWaitCancelled();
    // The read-only text window, closed.
    ScriptedDialogService& expectText();
    // Runs `action` while the dialog expected last is shown, before it gives
    // its reply: what the teacher or the desktop does meanwhile (a real
    // modal dialog takes the focus from the window, for one).
    ScriptedDialogService& whileShown(std::function<void()> action);

    // Every dialog shown so far, in order.
    const std::vector<Shown>& shown() const { return m_shown; }
    const Shown& shown(int index) const;
    // The prompts of the shown message boxes, questions and input boxes, in
    // order.
    QStringList prompts() const;
    // How many expected dialogs were not shown yet.
    int pending() const { return static_cast<int>(m_script.size()); }
    // Fails the test for every expected dialog not shown, and forgets them.
    void verify();

    Reply message(const QString& prompt, Buttons buttons, Icon icon, const QString& title,
                  std::optional<Reply> defaultButton) override;
    int ask(const QString& prompt, const QString& title, const QStringList& buttons,
            int defaultButton, int escapeButton, Icon icon) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    // Answered by the same expectations as input(): expectInput("") is OK on
    // an empty field, expectInputCancel() is Cancel.
    std::optional<QString> inputOrCancel(const QString& prompt, const QString& title,
                                         const QString& defaultText) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& folder) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    FontChoice chooseFont(const FontChoice& current) override;
    bool confirmPlan(const QString& title, const QString& summary,
                     const std::vector<PlanSection>& sections, const QString& acceptText) override;
    bool chooseOptions(const QString& title, const QString& prompt, std::vector<Choice>& choices,
                       const QString& acceptText) override;
    bool editPolicy(const QString& title, PolicyForm& form, const PolicyReviewer& review) override;
    WaitEnd waitFor(const QString& title, const QString& text, const std::function<bool()>& done,
                    std::chrono::milliseconds limit,
                    const std::function<int()>& percentDone = {}) override;
    void showText(const QString& title, const QString& text) override;

    static QString kindName(Kind kind);

private:
    struct Expected
    {
        Kind kind = Kind::Message;
        Reply reply = Reply::Ok;
        QString text;                 // input reply, path or folder
        std::optional<QString> title; // checked when set
        std::optional<PrintFont> font;
        std::function<void()> whileShown;
        std::vector<int> picks;                      // options dialog
        std::optional<int> button;                   // question with its own buttons
        std::function<void(PolicyForm&)> editPolicy; // grading policy dialog
    };

    // The next expectation if it is of `kind`; fails the test and returns
    // nothing otherwise.
    std::optional<Expected> take(Kind kind, const Shown& shown);

    std::deque<Expected> m_script;
    std::vector<Shown> m_shown;
};
