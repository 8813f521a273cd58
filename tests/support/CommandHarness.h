/*
 * Bundles the state a command reads and changes into one CommandContext, so that a test can run
 * the command and then inspect the same objects. Tests fill the sheet with build(), run a command
 * on the context, and check the dialogs it showed by their index. The temporary folder lasts as
 * long as the harness and is removed with it.
 */
#pragma once

#include "CommandContext.h"
#include "QtPrinters.h"
#include "RecordingSheetView.h"
#include "ScriptedDialogService.h"
#include "SheetRecovery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Everything a command works on, with scripted dialogs, a recording view
// and a fresh application folder.
struct CommandHarness
{
    using Reply = DialogService::Reply;
    using Buttons = DialogService::Buttons;
    using Icon = DialogService::Icon;

    SheetDocument document;
    SheetFigures figures;
    AppSettings settings;
    PrintFont printFont;
    PrintFont dialogFont;
    ScriptedDialogService dialogs;
    RecordingSheetView view;
    // Members are initialised in the order they are declared. The folder, document, files and
    // dialogs must stay above recovery, which is built from them, and recovery must stay above
    // context.
    QTemporaryDir folder;
    RunState run;
    SheetFiles files;
    SheetRecovery recovery{document, files, dialogs, TeacherFolders(folder.path()).recovery};
    CommandContext context{document, figures,       settings, printFont, dialogFont, dialogs,
                           view,     folder.path(), run,      files,     recovery};

    GradeSheet& sheet() { return document.sheet; }

    // A sheet of the given students (name, alias) and assignments (name,
    // value) with every cell 0, in the order given.
    void build(std::initializer_list<std::pair<QString, QString>> students,
               std::initializer_list<std::pair<QString, qint16>> assignments = {})
    {
        // Appends to whatever the sheet already holds, so a second call adds to the first. With
        // one student and {"Quiz", 10}, the Quiz column exists before the student's row is added.
        for (const auto& [name, value] : assignments)
            document.sheet.appendAssignment(name, value);
        for (const auto& [name, alias] : students)
            document.sheet.appendStudent(name, alias);
    }

    // Checks one shown message box completely.
    void expectShownMessage(int index, const QString& prompt, const QString& title,
                            Buttons buttons = Buttons::Ok, Icon icon = Icon::None) const
    {
        // The checks below do not stop at the first mismatch, so one run reports every field that
        // differs, each with the dialog's index.
        const ScriptedDialogService::Shown& shown = dialogs.shown(index);
        EXPECT_EQ(shown.kind, ScriptedDialogService::Kind::Message) << "dialog " << index;
        EXPECT_EQ(shown.prompt, prompt) << "dialog " << index;
        EXPECT_EQ(shown.title, title) << "dialog " << index;
        EXPECT_EQ(shown.buttons, buttons) << "dialog " << index;
        EXPECT_EQ(shown.icon, icon) << "dialog " << index;
    }

    // Checks one shown input box completely.
    void expectShownInput(int index, const QString& prompt, const QString& title,
                          const QString& defaultText) const
    {
        const ScriptedDialogService::Shown& shown = dialogs.shown(index);
        EXPECT_EQ(shown.kind, ScriptedDialogService::Kind::Input) << "dialog " << index;
        EXPECT_EQ(shown.prompt, prompt) << "dialog " << index;
        EXPECT_EQ(shown.title, title) << "dialog " << index;
        EXPECT_EQ(shown.defaultText, defaultText) << "dialog " << index;
    }
};
