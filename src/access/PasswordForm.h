#pragma once

#include <QDialog>

#include <functional>

class DialogService;
class QLineEdit;
class QPushButton;

// Ends the process at once (after the third wrong password). Injected so that
// tests can watch it happen without ending.
using EndProcess = std::function<void()>;
void endProcessNow();

// The small red window both password windows share: a masked entry field
// `txtPW` and the button `cmdPW` "Submit". Clicking the button and pressing
// Enter in the field both run submit(); Escape does not close the window.
class PasswordForm : public QDialog
{
    Q_OBJECT

public:
    static const QString designedCaption;

    QLineEdit* passwordField() const { return m_passwordField; }
    QPushButton* submitButton() const { return m_submitButton; }

protected:
    PasswordForm(DialogService& dialogs, EndProcess endProcess, QWidget* parent);

    // Takes the entry from the password field and acts on it.
    virtual void submit() = 0;

    // The entry typed, and the password field emptied.
    QString takeEntry();
    // Whether `entry` is the stored password (passwordMatches()), worked out
    // on a thread of its own: the window goes on painting while the hash
    // takes its time, and the teacher's input waits for the answer.
    static bool entryMatches(const QString& entry, const QString& storedPassword);
    // A message with an OK button and no icon, under the application's title.
    void tell(const QString& prompt);
    // Shows "Access Denied: Shutting Down" and ends the process; the window
    // closes too, for a caller whose EndProcess returns.
    void shutDown();

    DialogService& dialogs() const { return m_dialogs; }

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    DialogService& m_dialogs;
    EndProcess m_endProcess;
    QLineEdit* m_passwordField = nullptr;
    QPushButton* m_submitButton = nullptr;
};
