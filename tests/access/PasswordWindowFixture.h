#pragma once

#include "PasswordFileFixture.h"
#include "PasswordForm.h"
#include "ScriptedDialogService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A password file in a scratch folder, scripted message boxes and an end of
// the process that only counts.
class PasswordWindowFixture : public PasswordFileFixture
{
protected:
    using Icon = DialogService::Icon;

    EndProcess endProcess()
    {
        return [this] { ++m_processEnds; };
    }

    // Types `entry` into txtPW and presses Enter.
    static void enter(PasswordForm& window, const QString& entry)
    {
        QTest::keyClicks(window.passwordField(), entry);
        QTest::keyClick(window.passwordField(), Qt::Key_Return);
    }

    // Types `entry` into txtPW and clicks cmdPW.
    static void click(PasswordForm& window, const QString& entry)
    {
        QTest::keyClicks(window.passwordField(), entry);
        QTest::mouseClick(window.submitButton(), Qt::LeftButton);
    }

    // Expects message `index` to be an OK box with that text, icon and title
    // (the empty title standing for the application's).
    void expectShown(int index, const QString& prompt, Icon icon = Icon::None,
                     const QString& title = QString())
    {
        const ScriptedDialogService::Shown& shown = m_dialogs.shown(index);
        EXPECT_EQ(shown.kind, ScriptedDialogService::Kind::Message);
        EXPECT_EQ(shown.prompt, prompt);
        EXPECT_EQ(shown.buttons, DialogService::Buttons::Ok);
        EXPECT_EQ(shown.icon, icon) << prompt.toStdString();
        EXPECT_EQ(shown.title, title) << prompt.toStdString();
    }

    ScriptedDialogService m_dialogs;
    int m_processEnds = 0;
};
