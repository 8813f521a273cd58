#pragma once

#include "AppFolders.h"
#include "CommandHarness.h"
#include "FileBytes.h"
#include "RecentFiles.h"
#include "SettingsFiles.h"
#include "SheetFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

using Reply = DialogService::Reply;
using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;

// The command harness's context over a fresh application folder, with its
// Grades folder made.
class FileCommandsTest : public ::testing::Test, public CommandHarness
{
protected:
    FileCommandsTest() { QDir().mkpath(grades()); }

    QString appFolder() const { return folder.path(); }
    QString grades() const { return TeacherFolders(folder.path()).grades; }
    QString gradesFile(const QString& name) const { return QDir(grades()).filePath(name); }
    QString dialogFolder() const { return grades() + u'/'; }

    // A sheet of `students` students and `assignments` assignments; every
    // cell holds the whole number a * 10 + s.
    static GradeSheet makeSheet(int students, int assignments, const QString& title = {})
    {
        GradeSheet sheet;
        sheet.setTitle(title);
        for (int a = 0; a < assignments; ++a)
            sheet.appendAssignment(QStringLiteral("Quiz %1").arg(a + 1), qint16(10 + a));
        for (int s = 0; s < students; ++s)
            sheet.appendStudent(QStringLiteral("Student %1").arg(s + 1),
                                QStringLiteral("S%1").arg(s + 1));
        for (int a = 0; a < assignments; ++a)
            for (int s = 0; s < students; ++s)
                sheet.setScore(a, s, ScoreCell::whole(qint16(a * 10 + s)));
        return sheet;
    }

    static void writeSheet(const QString& path, const GradeSheet& sheet)
    {
        QString error;
        ASSERT_TRUE(writeSheetFile(path, sheet, &error)) << error.toStdString();
    }

    static GradeSheet readSheet(const QString& path)
    {
        GradeSheet sheet;
        QString error;
        EXPECT_TRUE(readSheetFile(path, sheet, &error)) << error.toStdString();
        return sheet;
    }

    // A sheet the teacher has opened from `path` and changed since.
    void openedAndChanged(const QString& path, const GradeSheet& onDisk)
    {
        writeSheet(path, onDisk);
        files.stamps.take(path);
        document.sheet = onDisk;
        document.sheet.appendStudent(QStringLiteral("Changed"), QStringLiteral("C"));
        document.currentFile = path;
        document.fileTitle = fileTitleOf(path);
        document.saveMode = SaveMode::Save;
        document.unsavedChanges = true;
    }

    // A dialog service and a view of their own over the same document, for
    // each row of a table of cases.
    struct Run
    {
        Run(FileCommandsTest& test)
            : context{test.document,   test.figures, test.settings, test.printFont,
                      test.dialogFont, dialogs,      view,          test.appFolder(),
                      test.run,        test.files,   test.recovery}
        {
        }
        ScriptedDialogService dialogs;
        RecordingSheetView view;
        CommandContext context;
    };
};
