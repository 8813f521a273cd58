/*
 * Shows modal dialogs through Qt and turns what the user did into the plain values of
 * DialogService. A call builds its dialog on the stack or uses one of Qt's static ones, blocks
 * until it closes and then reads the result; chooseOptions() and editPolicy() write to the
 * caller's object only after acceptance. The helpers in the unnamed namespace translate between
 * the service's enums and those of QMessageBox, and MessageBox tells a dismissed question from an
 * answered one. waitFor() works differently: it runs an event loop of its own and polls the
 * caller's functions from it.
 */
#include "QtDialogService.h"

#include "FontFaces.h"
#include "PolicyDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Ok leaves the switch and shares the final return, so a value outside the enum still gives a box
// with a button to close it.
QMessageBox::StandardButtons standardButtons(DialogService::Buttons buttons)
{
    switch (buttons) {
    case DialogService::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case DialogService::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case DialogService::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(DialogService::Icon icon)
{
    switch (icon) {
    case DialogService::Icon::Critical:
        return QMessageBox::Critical;
    case DialogService::Icon::Information:
        return QMessageBox::Information;
    case DialogService::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButton(DialogService::Reply reply)
{
    switch (reply) {
    case DialogService::Reply::Ok:
        return QMessageBox::Ok;
    case DialogService::Reply::Cancel:
        return QMessageBox::Cancel;
    case DialogService::Reply::Yes:
        return QMessageBox::Yes;
    case DialogService::Reply::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// A message box that notes being closed without a button: by Escape or by
// its close button (both of which press its escape button).
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    // Meaningful once exec() has returned. The button exec() reports cannot tell this, because a
    // dismissed box reports its escape button as if it had been clicked.
    bool wasDismissed() const { return m_dismissed; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Noted before the base class sees the key, since its handling of Escape may already close
        // the box.
        if (event->matches(QKeySequence::Cancel))
            m_dismissed = true;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        QMessageBox::closeEvent(event);
        // The base class runs first because it may refuse to close, and a refused close is no
        // dismissal. An Escape noted earlier is kept.
        m_dismissed = m_dismissed || event->isAccepted();
    }

private:
    bool m_dismissed = false;
};

// Turns the button that ended a box into a reply. A Yes/No box closed by Escape reports No, its
// escape button, but with `dismissed` set the reply is Cancel; a click on No gives No. A box with
// only OK has nothing to decline, so closing it counts as Ok.
DialogService::Reply replyFor(int button, DialogService::Buttons buttons, bool dismissed)
{
    // A question closed without an answer is answered neither Yes nor No.
    if (dismissed && buttons != DialogService::Buttons::Ok)
        return DialogService::Reply::Cancel;
    switch (button) {
    case QMessageBox::Ok:
        return DialogService::Reply::Ok;
    case QMessageBox::Yes:
        return DialogService::Reply::Yes;
    case QMessageBox::No:
        return DialogService::Reply::No;
    case QMessageBox::Cancel:
        return DialogService::Reply::Cancel;
    default:
        break;
    }
    // Reached when the box ended with none of the four known buttons: the reply is then the one
    // that agrees to nothing, or Ok where that is the only choice.
    return buttons == DialogService::Buttons::Ok ? DialogService::Reply::Ok
                                                 : DialogService::Reply::Cancel;
}

} // namespace

QtDialogService::QtDialogService(QWidget* parent) : m_parent(parent) {}

DialogService::Reply QtDialogService::message(const QString& prompt, Buttons buttons, Icon icon,
                                              const QString& title,
                                              std::optional<Reply> defaultButton)
{
    MessageBox box(messageIcon(icon), title.isEmpty() ? applicationTitle() : title, prompt,
                   standardButtons(buttons), m_parent);
    // Escape and the close button work on a Yes/No question too.
    if (buttons == Buttons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    if (defaultButton)
        box.setDefaultButton(standardButton(*defaultButton));
    // exec() must have returned before wasDismissed() is asked, so the two are separate
    // statements.
    const int button = box.exec();
    return replyFor(button, buttons, box.wasDismissed());
}

// Returns the index in `buttons` of the one clicked. An index outside the list, such as -1, for
// `defaultButton` or `escapeButton` means that none is set.
int QtDialogService::ask(const QString& prompt, const QString& title, const QStringList& buttons,
                         int defaultButton, int escapeButton, Icon icon)
{
    QMessageBox box(messageIcon(icon), title.isEmpty() ? applicationTitle() : title, prompt,
                    QMessageBox::NoButton, m_parent);
    // Kept in the order of `buttons`, so that a position here is the index the caller knows.
    // exec() gives no usable number for buttons with texts of their own, hence the search by
    // pointer below.
    std::vector<QPushButton*> added;
    for (const QString& text : buttons)
        added.push_back(box.addButton(text, QMessageBox::ActionRole));
    if (defaultButton >= 0 && defaultButton < int(added.size()))
        box.setDefaultButton(added[size_t(defaultButton)]);
    // Buttons that all have the action role give Qt no hint which one Escape stands for, so with
    // several of them and no escape button set the box closes only by a click.
    if (escapeButton >= 0 && escapeButton < int(added.size()))
        box.setEscapeButton(added[size_t(escapeButton)]);
    box.exec();
    const auto clicked = std::find(added.begin(), added.end(), box.clickedButton());
    // With three buttons, a click on the second gives 1. When no added button was clicked, the
    // caller gets `escapeButton` back as it was passed, even if it is out of range.
    return clicked == added.end() ? escapeButton : int(clicked - added.begin());
}

QString QtDialogService::input(const QString& prompt, const QString& title,
                               const QString& defaultText)
{
    // Cancel and an empty entry both come back as an empty string here; a caller that must tell
    // them apart uses inputOrCancel().
    return inputOrCancel(prompt, title, defaultText).value_or(QString());
}

std::optional<QString> QtDialogService::inputOrCancel(const QString& prompt, const QString& title,
                                                      const QString& defaultText)
{
    QInputDialog dialog(m_parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogService::openFile(const QString& title, const QString& filter,
                                  const QString& folder)
{
    // Qt returns an empty string when the user cancels, here as in saveFile() and chooseFolder().
    return QFileDialog::getOpenFileName(m_parent, title, folder, qtFilter(filter));
}

QString QtDialogService::saveFile(const QString& title, const QString& filter,
                                  const QString& folder)
{
    // No default suffix: the name is used as typed.
    return QFileDialog::getSaveFileName(m_parent, title, folder, qtFilter(filter));
}

QString QtDialogService::chooseFolder(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(m_parent, title, folder);
}

FontChoice QtDialogService::chooseFont(const FontChoice& current)
{
    QFont font(current.name);
    if (current.size > 0)
        font.setPointSizeF(current.size);
    // A face known only through a fontconfig alias ("Times New Roman" on a
    // machine with Liberation Serif) is shown as the face it resolves to, so
    // the dialog opens on it instead of on its first family.
    if (!QFontDatabase::hasFamily(font.family()))
        font.setFamily(QFontInfo(font).family());
    // Taken after the substitution above, because the choice is compared with the family the
    // dialog really opened on, not with the stored name.
    const QString shownFamily = font.family();
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, m_parent);
    // Cancel gives back `current` itself, including a name or size that the font above had to
    // replace.
    if (!ok)
        return current;
    FontChoice picked;
    // Keeping the face it was opened on keeps the stored name too, so that
    // OK alone does not rename "Times New Roman" to the face it resolves to.
    picked.name =
        chosen.family().compare(shownFamily, Qt::CaseInsensitive) == 0 && !current.name.isEmpty()
            ? current.name
            : chosen.family();
    picked.size = float(chosen.pointSizeF());
    return picked;
}

bool QtDialogService::confirmPlan(const QString& title, const QString& summary,
                                  const std::vector<PlanSection>& sections,
                                  const QString& acceptText)
{
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("planDialog"));
    dialog.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* summaryLabel = new QLabel(summary, &dialog);
    summaryLabel->setWordWrap(true);
    summaryLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(summaryLabel);

    // The lists may be long (a whole roster), so they scroll; every text
    // is shown as it stands, never read as markup.
    QString html;
    // A section without lines is left out along with its heading; if that leaves nothing, the
    // dialog shows only the summary and no empty list.
    for (const PlanSection& section : sections) {
        if (section.lines.isEmpty())
            continue;
        // Each text goes into a fresh template with a single arg(), so a "%1" inside a heading or
        // line is not taken for a place marker.
        html += QStringLiteral("<p><b>%1</b></p><ul style=\"margin-top: 0\">")
                    .arg(section.heading.toHtmlEscaped());
        for (const QString& line : section.lines)
            html += QStringLiteral("<li>%1</li>").arg(line.toHtmlEscaped());
        html += QStringLiteral("</ul>");
    }
    if (!html.isEmpty()) {
        auto* details = new QTextBrowser(&dialog);
        details->setObjectName(QStringLiteral("planDetails"));
        details->setOpenLinks(false);
        details->setHtml(html);
        details->setMinimumSize(520, 300);
        layout->addWidget(details);
    }

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* accept = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    // Enter alone must not change the sheet: Cancel is the default.
    buttons->button(QDialogButtonBox::Cancel)->setDefault(true);
    // In a QDialog a push button that has the focus and is auto-default becomes the default one,
    // so without this, tabbing to the accept button would let Enter accept the plan.
    accept->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

// Shows one row for each choice: a check box when it has no options, otherwise a list of them.
// `picked` is both the starting state and the answer, 0 or 1 for a check box and the option's
// index for a list. Cancel leaves `choices` untouched.
bool QtDialogService::chooseOptions(const QString& title, const QString& prompt,
                                    std::vector<Choice>& choices, const QString& acceptText)
{
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("optionsDialog"));
    dialog.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    auto* layout = new QVBoxLayout(&dialog);
    if (!prompt.isEmpty()) {
        auto* promptLabel = new QLabel(prompt, &dialog);
        promptLabel->setWordWrap(true);
        promptLabel->setTextFormat(Qt::PlainText);
        layout->addWidget(promptLabel);
    }
    auto* form = new QFormLayout;
    // Both vectors run parallel to `choices`: at each index exactly one holds a widget and the
    // other nullptr, which is how the loop at the end knows what to read.
    std::vector<QComboBox*> lists;
    std::vector<QCheckBox*> boxes;
    for (const Choice& choice : choices) {
        if (choice.options.isEmpty()) {
            auto* box = new QCheckBox(choice.label, &dialog);
            // The "&" in a label marks its shortcut letter and would otherwise be part of the name
            // a screen reader gets: "&Paper" becomes "Paper".
            box->setAccessibleName(QString(choice.label).remove(u'&'));
            box->setChecked(choice.picked != 0);
            form->addRow(box);
            boxes.push_back(box);
            lists.push_back(nullptr);
        } else {
            auto* list = new QComboBox(&dialog);
            list->addItems(choice.options);
            // A stored index may not fit the list: with three options, 5 selects the last (2) and
            // -1 the first (0). The list is not empty in this branch, so the upper bound is at
            // least 0.
            list->setCurrentIndex(std::clamp(choice.picked, 0, int(choice.options.size()) - 1));
            list->setAccessibleName(QString(choice.label).remove(u'&'));
            auto* label = new QLabel(choice.label, &dialog);
            // A label's shortcut letter works only through its buddy, to which it moves the focus.
            label->setBuddy(list);
            form->addRow(label, list);
            lists.push_back(list);
            boxes.push_back(nullptr);
        }
    }
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* accept = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    accept->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (size_t i = 0; i < choices.size(); ++i)
        choices[i].picked = lists[i] ? lists[i]->currentIndex() : int(boxes[i]->isChecked());
    return true;
}

bool QtDialogService::editPolicy(const QString& title, PolicyForm& form,
                                 const PolicyReviewer& review)
{
    PolicyDialog dialog(title.isEmpty() ? applicationTitle() : title, form, review, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog's form is copied back only after acceptance, so on Cancel the caller's form stays
    // as it was.
    form = dialog.form();
    return true;
}

// Waits until done() returns true, the user cancels or `limit` has passed, and says which. done()
// and percentDone() are called on this thread from the event loop, so they must return quickly or
// the dialog freezes.
DialogService::WaitEnd QtDialogService::waitFor(const QString& title, const QString& text,
                                                const std::function<bool()>& done,
                                                std::chrono::milliseconds limit,
                                                const std::function<int()>& percentDone)
{
    // Work that is already finished shows no dialog at all, not even a flicker.
    if (done())
        return WaitEnd::Done;
    QProgressDialog dialog(text, QStringLiteral("Cancel"), 0, 0, m_parent);
    dialog.setObjectName(QStringLiteral("waitDialog"));
    dialog.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    dialog.setWindowModality(Qt::ApplicationModal);
    // By default QProgressDialog holds itself back for a few seconds; 0 lets it appear at once.
    dialog.setMinimumDuration(0);
    // Reaching the maximum would otherwise reset and hide the dialog, although 100 percent does
    // not yet mean that done() is true.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    // A bar of how much is done, or one that runs for as long as it takes,
    // named for a screen reader.
    auto* bar = new QProgressBar(&dialog);
    bar->setAccessibleName(dialog.windowTitle());
    if (percentDone) {
        bar->setRange(0, 100);
        bar->setValue(std::clamp(percentDone(), 0, 100));
    } else {
        // An empty range makes the bar show activity without an amount.
        bar->setRange(0, 0);
    }
    dialog.setBar(bar);
    // The window shows it is busy; the dialog keeps the arrow for Cancel.
    QPointer<QWidget> window = m_parent ? m_parent->window() : nullptr;
    // Remembers whether the window had a cursor of its own. If not, it must be unset afterwards
    // rather than set, or the window would stop inheriting its cursor.
    const bool hadCursor = window && window->testAttribute(Qt::WA_SetCursor);
    const QCursor previousCursor = window ? window->cursor() : QCursor();
    if (window)
        window->setCursor(Qt::WaitCursor);
    dialog.show();

    // TimedOut is the starting value because the limit timer only quits the loop; the other two
    // ways out overwrite it.
    WaitEnd end = WaitEnd::TimedOut;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (percentDone)
            bar->setValue(std::clamp(percentDone(), 0, 100));
        if (done()) {
            end = WaitEnd::Done;
            loop.quit();
        }
    });
    // Closing the dialog emits canceled() as well as the Cancel button, so both end the wait.
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
        end = WaitEnd::Cancelled;
        loop.quit();
    });
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    poll.start(20);
    loop.exec();
    poll.stop();
    // Catches work that finished between the last poll and the limit: with a limit of 1000 ms, a
    // last poll at 980 and the end at 995, the answer is Done. A cancelled wait is not asked again
    // and stays Cancelled.
    if (end == WaitEnd::TimedOut && done())
        end = WaitEnd::Done;
    if (window) {
        if (hadCursor)
            window->setCursor(previousCursor);
        else
            window->unsetCursor();
    }
    return end;
}

void QtDialogService::showText(const QString& title, const QString& text)
{
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("textWindow"));
    dialog.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    dialog.setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(&dialog);
    // The text is laid out in columns of blanks, so it keeps a fixed pitch:
    // the program's own face, whatever the desktop's fixed font is.
    auto* view = new QPlainTextEdit(&dialog);
    view->setObjectName(QStringLiteral("textView"));
    view->setReadOnly(true);
    QFont fixed(fixedPitchFace());
    // The hint makes Qt look for another typewriter-like face if the named one cannot be found.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(view->font().pointSizeF());
    view->setFont(fixed);
    // A wrapped line would break the columns, so long lines scroll sideways instead.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setPlainText(text);
    // Measured after the font is set, as the minimum size is to hold 80 characters by 30 lines of
    // that very font.
    const QFontMetrics metrics(view->font());
    view->setMinimumSize(metrics.horizontalAdvance(QString(80, u'M')) + 40,
                         metrics.lineSpacing() * 30);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The Close button has the reject role, so its click arrives as rejected().
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

QString QtDialogService::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts two at a time and stops before a part without a partner. Qt separates
    // patterns by blanks, so "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(
            parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    // An odd part left at the end is passed on as it stands: "A|*.a|B" gives "A (*.a);;B". An
    // empty filter splits into one empty part, which is dropped, so the result is empty too.
    if (parts.size() % 2 == 1 && !parts.last().isEmpty())
        filters << parts.last();
    return filters.join(QStringLiteral(";;"));
}
