#pragma once

#include "GradeSheet.h"
#include "MainWindow.h"
#include "ScriptedDialogService.h"

#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class TextColumn;

// A loaded main window on a screen of the given size, with its settings in
// a fresh folder and a dialog double that fails the test on any dialog.
class WindowFixture : public ::testing::Test
{
protected:
    // `glyphFolder`: where the window reads its bitmaps (by default the
    // program's own files, which a test binary does not find).
    void open(const QSize& screen = QSize(1024, 768), const QString& glyphFolder = QString());
    // Puts the sheet into the window and refreshes, as opening a file does.
    void show(const GradeSheet& sheet);

    // `students` students "Student 1".. (aliases "S1"..) and `assignments`
    // assignments "Test 1".. worth 10, student s scoring (s + a) % 11 on a.
    static GradeSheet makeSheet(int students, int assignments);

    QScrollBar* bar(const char* name) const;
    QString columnText(const char* name) const;
    QString labelText(const char* name) const;
    QWidget* control(const char* name) const;

    QTemporaryDir m_folder;
    ScriptedDialogService m_dialogs;
    std::unique_ptr<MainWindow> m_window;
};
