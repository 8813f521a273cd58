/*
 * Plays back a queue of scripted answers in place of real dialogs. The expect calls append entries
 * to m_script; each dialog method fills a Shown record and passes it to take(), which stores it,
 * removes the front entry, compares the two and hands the entry back to be turned into a return
 * value. When nothing matches, the method falls back to declining, or to plain OK for a message
 * without a choice. Failures are added as nonfatal ones, so the command under test runs on to its
 * end. Entries still queued at the end are reported by verify().
 */
#include "ScriptedDialogService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Builds the text used in failure messages, such as: message box titled "Q" saying "Sure?". An
// empty title or prompt is left out along with its lead-in words.
QString describe(const ScriptedDialogService::Shown& shown)
{
    QString text = ScriptedDialogService::kindName(shown.kind);
    if (!shown.title.isEmpty())
        text += QStringLiteral(" titled \"%1\"").arg(shown.title);
    if (!shown.prompt.isEmpty())
        text += QStringLiteral(" saying \"%1\"").arg(shown.prompt);
    return text;
}

} // namespace

ScriptedDialogService::~ScriptedDialogService()
{
    // Catches leftovers in tests that never call verify() themselves. After an explicit verify()
    // the queue is empty, so nothing is reported twice.
    verify();
}

QString ScriptedDialogService::kindName(Kind kind)
{
    // There is no default case, so a compiler that checks switches over enums can point out a Kind
    // added without a name here. The empty string after the switch serves only values outside the
    // enum.
    switch (kind) {
    case Kind::Message:
        return QStringLiteral("message box");
    case Kind::Ask:
        return QStringLiteral("question");
    case Kind::Input:
        return QStringLiteral("input box");
    case Kind::OpenFile:
        return QStringLiteral("open-file dialog");
    case Kind::SaveFile:
        return QStringLiteral("save-file dialog");
    case Kind::ChooseFolder:
        return QStringLiteral("folder dialog");
    case Kind::ChooseFont:
        return QStringLiteral("font dialog");
    case Kind::Plan:
        return QStringLiteral("plan dialog");
    case Kind::Options:
        return QStringLiteral("options dialog");
    case Kind::Policy:
        return QStringLiteral("grading policy dialog");
    case Kind::Wait:
        return QStringLiteral("wait window");
    case Kind::Text:
        return QStringLiteral("text window");
    }
    return QString();
}

ScriptedDialogService& ScriptedDialogService::expectMessage(Reply reply)
{
    // The braces fill Expected by position: kind, reply, text, title, font, whileShown, picks. The
    // button and policy edit after them keep their empty defaults. A field inserted earlier in the
    // struct would shift these values, here and in the other expect methods written this way.
    m_script.push_back({Kind::Message, reply, {}, std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectAsk(std::optional<int> button)
{
    // Filled by name because button lies behind the fields the positional form sets. An empty
    // button makes ask() return the escape button's index.
    Expected expected;
    expected.kind = Kind::Ask;
    expected.button = button;
    m_script.push_back(std::move(expected));
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectInput(const QString& reply)
{
    // No title is set, so take() accepts an input box with any title.
    m_script.push_back({Kind::Input, Reply::Ok, reply, std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectInput(const QString& title,
                                                          const QString& reply)
{
    // The title is checked as soon as it is set, even when empty: expectInput("", "x") demands a
    // box without a title.
    m_script.push_back({Kind::Input, Reply::Ok, reply, title, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectInputCancel()
{
    // inputOrCancel() turns this into no value, while input() turns it into an empty string.
    m_script.push_back({Kind::Input, Reply::Cancel, QString(), std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectOpenFile(const QString& path)
{
    // An empty path reaches the command as the same empty string that openFile() returns when the
    // script has no matching entry.
    m_script.push_back({Kind::OpenFile, Reply::Ok, path, std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectSaveFile(const QString& path)
{
    m_script.push_back({Kind::SaveFile, Reply::Ok, path, std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectChooseFolder(const QString& folder)
{
    m_script.push_back({Kind::ChooseFolder, Reply::Ok, folder, std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectChooseFont(std::optional<PrintFont> picked)
{
    // The reply stays Ok even for a cancelled dialog, since chooseFont() looks only at whether a
    // font is present.
    m_script.push_back({Kind::ChooseFont, Reply::Ok, {}, std::nullopt, picked, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectPlan(bool accept)
{
    m_script.push_back(
        {Kind::Plan, accept ? Reply::Ok : Reply::Cancel, {}, std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectOptions(std::optional<std::vector<int>> picks)
{
    // An empty optional means Cancel, and its picks are then ignored. An empty vector is
    // different: it presses OK and fits only a dialog that offers no choices.
    m_script.push_back({Kind::Options,
                        picks ? Reply::Ok : Reply::Cancel,
                        {},
                        std::nullopt,
                        std::nullopt,
                        {},
                        picks.value_or(std::vector<int>())});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectPolicy(std::function<void(PolicyForm&)> edit)
{
    Expected expected;
    expected.kind = Kind::Policy;
    // An empty function is allowed here; editPolicy() then presses OK on the form as it was
    // offered.
    expected.editPolicy = std::move(edit);
    m_script.push_back(std::move(expected));
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectPolicyCancel()
{
    Expected expected;
    expected.kind = Kind::Policy;
    expected.reply = Reply::Cancel;
    m_script.push_back(std::move(expected));
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectWait()
{
    m_script.push_back({Kind::Wait, Reply::Ok, {}, std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectWaitCancelled()
{
    // With this reply waitFor() returns before it asks even once whether the work is done.
    m_script.push_back({Kind::Wait, Reply::Cancel, {}, std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::expectText()
{
    m_script.push_back({Kind::Text, Reply::Ok, {}, std::nullopt, std::nullopt, {}, {}});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::whileShown(std::function<void()> action)
{
    // The action is attached to the entry at the back of the queue, so this call belongs directly
    // after its expect call. A second call for the same entry replaces the first action.
    if (m_script.empty())
        ADD_FAILURE() << "whileShown() without an expected dialog";
    else
        m_script.back().whileShown = std::move(action);
    return *this;
}

const ScriptedDialogService::Shown& ScriptedDialogService::shown(int index) const
{
    // The method returns a reference, so a bad index needs an object that outlives the call. The
    // failure is nonfatal and the test goes on reading this default record. A reference to a real
    // record may become invalid once another dialog is shown, because m_shown can then move its
    // elements.
    static const Shown none;
    if (index < 0 || index >= static_cast<int>(m_shown.size())) {
        ADD_FAILURE() << "dialog " << index << " asked for, but only " << m_shown.size()
                      << " were shown";
        return none;
    }
    return m_shown[static_cast<std::size_t>(index)];
}

QStringList ScriptedDialogService::prompts() const
{
    QStringList result;
    for (const Shown& shown : m_shown) {
        // Plan, options, wait and text windows also store their text in prompt, but are left out
        // of this list.
        if (shown.kind == Kind::Message || shown.kind == Kind::Ask || shown.kind == Kind::Input)
            result << shown.prompt;
    }
    return result;
}

void ScriptedDialogService::verify()
{
    // Each leftover entry gets a failure of its own, so a test that stopped early names all the
    // dialogs it missed.
    for (const Expected& expected : m_script) {
        ADD_FAILURE() << "expected " << kindName(expected.kind).toStdString()
                      << " was never shown (" << m_shown.size() << " dialogs shown)";
    }
    // Without this, the destructor would report the same entries again.
    m_script.clear();
}

std::optional<ScriptedDialogService::Expected> ScriptedDialogService::take(Kind kind,
                                                                           const Shown& shown)
{
    // Recording comes before any check, so shown() also lists dialogs that were unexpected or of
    // the wrong kind.
    m_shown.push_back(shown);
    if (m_script.empty()) {
        ADD_FAILURE() << "unexpected " << describe(shown).toStdString();
        return std::nullopt;
    }
    // The entry is copied and removed before its action runs. A dialog opened by that action
    // therefore meets the next entry in the script, not this one again.
    Expected expected = m_script.front();
    m_script.pop_front();
    // A wrong kind still uses up the entry. With Input and Message queued, a message box fails
    // against Input, and the next dialog is then compared with Message.
    if (expected.kind != kind) {
        ADD_FAILURE() << "expected " << kindName(expected.kind).toStdString() << ", but got "
                      << describe(shown).toStdString();
        return std::nullopt;
    }
    // A wrong title is reported, but the scripted reply is still given, so one mistake in a title
    // does not send the command down the cancel path.
    if (expected.title && *expected.title != shown.title) {
        ADD_FAILURE() << "expected a " << kindName(kind).toStdString() << " titled \""
                      << expected.title->toStdString() << "\", but got "
                      << describe(shown).toStdString();
    }
    // Runs after the dialog is recorded and before the caller sees the reply, so the action can
    // already find this dialog in shown().
    if (expected.whileShown)
        expected.whileShown();
    return expected;
}

DialogService::Reply ScriptedDialogService::message(const QString& prompt, Buttons buttons,
                                                    Icon icon, const QString& title,
                                                    std::optional<Reply> defaultButton)
{
    Shown shown;
    shown.kind = Kind::Message;
    shown.prompt = prompt;
    shown.title = title;
    shown.buttons = buttons;
    shown.icon = icon;
    shown.defaultButton = defaultButton;
    // Without a match the answer is the one that declines: No for YesNo, Cancel for OkCancel, and
    // Ok for other button sets.
    const std::optional<Expected> expected = take(Kind::Message, shown);
    if (!expected)
        return buttons == Buttons::YesNo      ? Reply::No
               : buttons == Buttons::OkCancel ? Reply::Cancel
                                              : Reply::Ok;
    return expected->reply;
}

int ScriptedDialogService::ask(const QString& prompt, const QString& title,
                               const QStringList& buttons, int defaultButton, int escapeButton,
                               Icon icon)
{
    Shown shown;
    shown.kind = Kind::Ask;
    shown.prompt = prompt;
    shown.title = title;
    shown.icon = icon;
    shown.buttonTexts = buttons;
    shown.defaultIndex = defaultButton;
    shown.escapeIndex = escapeButton;
    const std::optional<Expected> expected = take(Kind::Ask, shown);
    // Escape presses the escape button, as the real question does.
    if (!expected || !expected->button)
        return escapeButton;
    // The valid range follows the buttons the command passed: with three buttons, 0 to 2 are
    // accepted, while 3 fails the test and is answered as Escape.
    if (*expected->button < 0 || *expected->button >= buttons.size()) {
        ADD_FAILURE() << "the question has " << buttons.size() << " buttons, but button "
                      << *expected->button << " was scripted";
        return escapeButton;
    }
    return *expected->button;
}

QString ScriptedDialogService::input(const QString& prompt, const QString& title,
                                     const QString& defaultText)
{
    // Cancel and OK on an empty field become the same empty string here; a command that must tell
    // them apart uses inputOrCancel().
    return inputOrCancel(prompt, title, defaultText).value_or(QString());
}

std::optional<QString> ScriptedDialogService::inputOrCancel(const QString& prompt,
                                                            const QString& title,
                                                            const QString& defaultText)
{
    Shown shown;
    shown.kind = Kind::Input;
    shown.prompt = prompt;
    shown.title = title;
    shown.defaultText = defaultText;
    // The caller passes no buttons for an input box, so the record notes the OK and Cancel pair
    // itself.
    shown.buttons = Buttons::OkCancel;
    const std::optional<Expected> expected = take(Kind::Input, shown);
    // Only a missing match or a scripted Cancel gives no value; an empty scripted text is returned
    // as a real answer.
    if (!expected || expected->reply == Reply::Cancel)
        return std::nullopt;
    return expected->text;
}

QString ScriptedDialogService::openFile(const QString& title, const QString& filter,
                                        const QString& folder)
{
    Shown shown;
    shown.kind = Kind::OpenFile;
    shown.title = title;
    shown.filter = filter;
    shown.folder = folder;
    const std::optional<Expected> expected = take(Kind::OpenFile, shown);
    // An unmatched dialog gives an empty path, after take() has already failed the test.
    return expected ? expected->text : QString();
}

QString ScriptedDialogService::saveFile(const QString& title, const QString& filter,
                                        const QString& folder)
{
    Shown shown;
    shown.kind = Kind::SaveFile;
    shown.title = title;
    shown.filter = filter;
    shown.folder = folder;
    const std::optional<Expected> expected = take(Kind::SaveFile, shown);
    return expected ? expected->text : QString();
}

QString ScriptedDialogService::chooseFolder(const QString& title, const QString& folder)
{
    Shown shown;
    shown.kind = Kind::ChooseFolder;
    shown.title = title;
    shown.folder = folder;
    const std::optional<Expected> expected = take(Kind::ChooseFolder, shown);
    return expected ? expected->text : QString();
}

FontChoice ScriptedDialogService::chooseFont(const FontChoice& current)
{
    Shown shown;
    shown.kind = Kind::ChooseFont;
    shown.font = {current.name, current.size};
    const std::optional<Expected> expected = take(Kind::ChooseFont, shown);
    // Both an unmatched dialog and an entry without a font leave the command with the font it
    // passed in.
    if (!expected || !expected->font)
        return current;
    return {expected->font->name, expected->font->size};
}

bool ScriptedDialogService::confirmPlan(const QString& title, const QString& summary,
                                        const std::vector<PlanSection>& sections,
                                        const QString& acceptText)
{
    Shown shown;
    shown.kind = Kind::Plan;
    shown.title = title;
    shown.prompt = summary;
    shown.defaultText = acceptText;
    shown.buttons = Buttons::OkCancel;
    shown.sections = sections;
    const std::optional<Expected> expected = take(Kind::Plan, shown);
    // An unmatched plan counts as refused, so the command does not carry out a plan the test never
    // accepted.
    return expected && expected->reply == Reply::Ok;
}

bool ScriptedDialogService::chooseOptions(const QString& title, const QString& prompt,
                                          std::vector<Choice>& choices, const QString& acceptText)
{
    Shown shown;
    shown.kind = Kind::Options;
    shown.title = title;
    shown.prompt = prompt;
    shown.defaultText = acceptText;
    shown.buttons = Buttons::OkCancel;
    // This copy is taken before the picks are applied, so the record keeps the choices as offered
    // while the caller's vector changes below.
    shown.choices = choices;
    const std::optional<Expected> expected = take(Kind::Options, shown);
    if (!expected || expected->reply != Reply::Ok)
        return false;
    // The count is checked before anything is written. Two picks for three choices fail the test
    // and leave the caller's choices unchanged.
    if (expected->picks.size() != choices.size()) {
        ADD_FAILURE() << "the options dialog has " << choices.size() << " choices, but "
                      << expected->picks.size() << " picks were scripted";
        return false;
    }
    // Picks go by position: {1, 0} sets the first choice to 1 and the second to 0.
    for (size_t i = 0; i < choices.size(); ++i)
        choices[i].picked = expected->picks[i];
    return true;
}

bool ScriptedDialogService::editPolicy(const QString& title, PolicyForm& form,
                                       const PolicyReviewer& review)
{
    Shown shown;
    shown.kind = Kind::Policy;
    shown.title = title;
    shown.buttons = Buttons::OkCancel;
    shown.policyOffered = form;
    // The reviewer runs here on the untouched form, and a second time on the edited one if OK is
    // pressed.
    shown.reviewOffered = review(form);
    const std::optional<Expected> expected = take(Kind::Policy, shown);
    if (!expected || expected->reply != Reply::Ok)
        return false;
    // The edit works on a copy, so the caller's form changes only when the review at OK raises no
    // refusal.
    PolicyForm edited = form;
    if (expected->editPolicy)
        expected->editPolicy(edited);
    Shown& last = m_shown.back();
    last.policyEdited = edited;
    last.reviewAtOk = review(edited);
    // A refused edit returns false like Cancel, but the edited form and its review stay in the
    // record for the test to inspect.
    if (!last.reviewAtOk.refusal.isEmpty())
        return false;
    form = edited;
    return true;
}

DialogService::WaitEnd ScriptedDialogService::waitFor(const QString& title, const QString& text,
                                                      const std::function<bool()>& done,
                                                      std::chrono::milliseconds limit,
                                                      const std::function<int()>& percentDone)
{
    Shown shown;
    shown.kind = Kind::Wait;
    shown.title = title;
    shown.prompt = text;
    shown.buttons = Buttons::OkCancel;
    const std::optional<Expected> expected = take(Kind::Wait, shown);
    if (!expected || expected->reply == Reply::Cancel)
        return WaitEnd::Cancelled;
    QElapsedTimer clock;
    clock.start();
    // An index is kept instead of a reference because events handled in the loop may show another
    // dialog, and growing m_shown can move its elements.
    const size_t index = m_shown.size() - 1;
    auto showProgress = [&] {
        // Without a progress function the recorded share stays at -1.
        if (percentDone)
            m_shown[index].percentDone = percentDone();
    };
    // Completion is tested before the time limit, so work that is already done gives Done even
    // with a limit of 0. Unfinished work with that limit gives TimedOut before any events are
    // handled.
    while (!done()) {
        showProgress();
        if (clock.elapsed() >= limit.count())
            return WaitEnd::TimedOut;
        // Handling events lets work that reports back through the event loop finish. The short
        // sleep keeps the loop from using a full processor core while it waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // Reads the progress once more, since the last reading in the loop was taken before the work
    // finished.
    showProgress();
    return WaitEnd::Done;
}

void ScriptedDialogService::showText(const QString& title, const QString& text)
{
    Shown shown;
    shown.kind = Kind::Text;
    shown.title = title;
    shown.prompt = text;
    // The returned entry is not needed because a text window has no answer; take() still records
    // it and fails the test if it was not expected.
    take(Kind::Text, shown);
}
