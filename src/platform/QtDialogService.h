/*
 * Declares the dialog service that the program's windows can use to ask, inform and make the user
 * wait. Its calls block until the dialog is closed, and they share only the parent window, which
 * may be changed between calls.
 */
#pragma once

#include "DialogService.h"

#include <QPointer>
#include <QWidget>

// The dialog service on Qt's standard dialogs, each shown modal to the
// given parent window.
class QtDialogService : public DialogService
{
public:
    explicit QtDialogService(QWidget* parent = nullptr);

    // Takes effect with the next dialog; the service does not own the window.
    void setParentWindow(QWidget* parent) { m_parent = parent; }

    Reply message(const QString& prompt, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                  const QString& title = QString(),
                  std::optional<Reply> defaultButton = std::nullopt) override;
    QString input(const QString& prompt, const QString& title,
                  const QString& defaultText = QString()) override;
    // Nothing means cancelled, while an empty string means that an empty entry was accepted.
    std::optional<QString> inputOrCancel(const QString& prompt, const QString& title,
                                         const QString& defaultText = QString()) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& folder) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    FontChoice chooseFont(const FontChoice& current) override;
    bool confirmPlan(const QString& title, const QString& summary,
                     const std::vector<PlanSection>& sections, const QString& acceptText) override;
    int ask(const QString& prompt, const QString& title, const QStringList& buttons,
            int defaultButton, int escapeButton, Icon icon) override;
    // `choices` is read for the starting state and written only when the user accepts, which
    // returns true.
    bool chooseOptions(const QString& title, const QString& prompt, std::vector<Choice>& choices,
                       const QString& acceptText) override;
    bool editPolicy(const QString& title, PolicyForm& form, const PolicyReviewer& review) override;
    // Without `percentDone` the bar shows activity but no amount.
    WaitEnd waitFor(const QString& title, const QString& text, const std::function<bool()>& done,
                    std::chrono::milliseconds limit,
                    const std::function<int()>& percentDone = {}) override;
    void showText(const QString& title, const QString& text) override;

    // "Gradesheet|*.qly" becomes "Gradesheet (*.qly)"; pairs of description
    // and pattern may repeat ("A|*.a|B|*.b").
    static QString qtFilter(const QString& filter);

private:
    // Becomes null by itself when the window is destroyed, so later dialogs open without a parent
    // instead of using a dangling pointer.
    QPointer<QWidget> m_parent;
};
