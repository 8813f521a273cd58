/*
 * Builds a fixed-size password dialog and supplies the steps a subclass strings together in its
 * submit(). PasswordWindow shows the path: takeEntry() empties the field, entryMatches() checks
 * the text on another thread, and the outcome leads to accept(), tell() or shutDown(). The dialog
 * service is held by reference, so it must outlive the window.
 */
#include "PasswordForm.h"

#include "DialogService.h"
#include "OffThreadCall.h"
#include "PasswordHash.h"
#include "WindowColours.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cstdlib>

namespace {

const QString shuttingDownMessage = QStringLiteral("Access Denied: Shutting Down");

} // namespace

const QString PasswordForm::designedCaption = QStringLiteral("Enter Password Please...");

// std::exit does not unwind the stack, so a window that is a local variable, as in
// PasswordWindow::passGate(), is not destroyed. Static objects still are.
void endProcessNow()
{
    // Access was refused: no window is closed in order, nothing is saved.
    std::exit(EXIT_FAILURE);
}

PasswordForm::PasswordForm(DialogService& dialogs, EndProcess endProcess, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_endProcess(std::move(endProcess))
{
    // A fixed frame with a close box only, kept off the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(designedCaption);
    // Without an icon of its own the window would show the application's, so it gets a transparent
    // one.
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    setWindowIcon(QIcon(noIcon));
    // No layout manages the children. The field runs from 7 to 232 of the 239 pixels, leaving 7 on
    // each side, so a new size needs new geometry for both.
    setFixedSize(239, 83);
    QPalette red = palette();
    red.setColor(QPalette::Window, WindowColours::red);
    setPalette(red);
    setAutoFillBackground(true);

    m_passwordField = new QLineEdit(this);
    m_passwordField->setObjectName(QStringLiteral("txtPW"));
    m_passwordField->setGeometry(7, 8, 225, 25);
    m_passwordField->setEchoMode(QLineEdit::Password);
    // Character 42 is the asterisk, and a delay of 0 masks each character at once.
    m_passwordField->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; "
                                                  "lineedit-password-mask-delay: 0; }"));
    m_passwordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                         Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_passwordField->setAttribute(Qt::WA_InputMethodEnabled, false);

    m_submitButton = new QPushButton(QStringLiteral("Submit"), this);
    m_submitButton->setObjectName(QStringLiteral("cmdPW"));
    m_submitButton->setGeometry(81, 48, 81, 25);

    setTabOrder(m_passwordField, m_submitButton);
    m_passwordField->setFocus();

    // The lambdas make a virtual call when the signal arrives, so the subclass's submit() runs.
    connect(m_submitButton, &QPushButton::clicked, this, [this] { submit(); });
    connect(m_passwordField, &QLineEdit::returnPressed, this, [this] { submit(); });
}

QString PasswordForm::takeEntry()
{
    const QString entry = m_passwordField->text();
    m_passwordField->clear();
    return entry;
}

bool PasswordForm::entryMatches(const QString& entry, const QString& storedPassword)
{
    // The lambda copies both texts, so the thread shares no variable with the caller. A call that
    // yields no result counts as a wrong password.
    return callOffThread<bool>(
               [entry, storedPassword] { return passwordMatches(entry, storedPassword); })
        .value_or(false);
}

void PasswordForm::tell(const QString& prompt)
{
    m_dialogs.message(prompt, DialogService::Buttons::Ok, DialogService::Icon::None);
}

void PasswordForm::shutDown()
{
    // The message comes first because endProcessNow() does not return. With an EndProcess that
    // does, done() makes exec() give Rejected.
    tell(shuttingDownMessage);
    m_endProcess();
    done(QDialog::Rejected);
}

void PasswordForm::keyPressEvent(QKeyEvent* event)
{
    // Enter in the field has submitted already (and on the button clicked
    // it); neither it nor Escape may reach the dialog's own handling, which
    // would submit a second time or close the window.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void PasswordForm::showEvent(QShowEvent* event)
{
    // Runs at each show, so a window that was moved is centred again. With no screen it stays
    // where it is.
    if (QScreen* shown = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->geometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
